# cmake -DDIST=... -DSTAGE=... -DRELEASE=... -DOUT=... -P MakePayload.cmake
# The installer's payload: a copy of the staged install folder without the
# installer itself, with the verinfo.ini of the same release, zipped by the
# release tool.
foreach(name DIST STAGE RELEASE OUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "MakePayload: ${name} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${STAGE} ${STAGE}-release)
file(COPY ${DIST}/ DESTINATION ${STAGE})
file(REMOVE ${STAGE}/setupkit.exe ${STAGE}/verinfo.ini ${STAGE}/update.dat)
execute_process(COMMAND ${RELEASE} make ${STAGE} ${STAGE}-release 1
                RESULT_VARIABLE made OUTPUT_QUIET ERROR_VARIABLE skipped)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "MakePayload: the release tool failed: ${skipped}")
endif()
file(COPY ${STAGE}-release/verinfo.ini DESTINATION ${STAGE})
file(REMOVE_RECURSE ${STAGE}-release)
execute_process(COMMAND ${RELEASE} zip ${OUT}.part ${STAGE} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "MakePayload: the release tool could not zip ${STAGE}")
endif()
file(RENAME ${OUT}.part ${OUT})

# What the payload holds, for the tests that install it: "<MD5> <size> <path>".
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT staged)
set(listing "")
foreach(path ${staged})
  file(MD5 ${STAGE}/${path} digest)
  file(SIZE ${STAGE}/${path} size)
  string(REPLACE "/" "\\" windows_path "${path}")
  string(APPEND listing "${digest} ${size} ${windows_path}\n")
endforeach()
file(WRITE ${OUT}.list "${listing}")
