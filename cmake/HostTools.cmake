# The host programs that the Windows build runs (the skin artwork generator,
# the Huffman file tool, the release tool) come from the `host` preset of this same tree
# (build/host): configured and built before anything that needs them, and
# brought up to date at every build. A custom command that runs one names
# the imported executable hub::<tool> in COMMAND and ${HUB_HOST_<TOOL>} (the
# file: the command runs again when the tool changes) and host_tools (the
# build step) in DEPENDS.
include(ExternalProject)

set(HUB_HOST_DIR ${CMAKE_SOURCE_DIR}/build/host)
set(host_tools huffman skinart citywry release)

set(host_byproducts)
foreach(tool ${host_tools})
  list(APPEND host_byproducts ${HUB_HOST_DIR}/bin/${tool})
endforeach()

ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${HUB_HOST_DIR}
  CONFIGURE_COMMAND ${CMAKE_COMMAND} --preset host -S ${CMAKE_SOURCE_DIR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${HUB_HOST_DIR} --target ${host_tools}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_byproducts}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

foreach(tool ${host_tools})
  add_executable(hub::${tool} IMPORTED GLOBAL)
  set_target_properties(hub::${tool} PROPERTIES IMPORTED_LOCATION ${HUB_HOST_DIR}/bin/${tool})
  string(TOUPPER ${tool} name)
  set(HUB_HOST_${name} ${HUB_HOST_DIR}/bin/${tool})
endforeach()
