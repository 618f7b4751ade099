# logon.rc embeds the login window's icon, which skinart draws into the build
# tree (tools/skinart). Included by every folder whose targets compile the
# script, since source properties belong to a folder: windres finds the icon
# there, and the resource is compiled after the icon and again when it is redrawn.
set_source_files_properties(${CMAKE_SOURCE_DIR}/logon/logon.rc PROPERTIES
  INCLUDE_DIRECTORIES ${HUB_ART_DIR}
  OBJECT_DEPENDS ${HUB_ART_DIR}/logon.ico)
