# Codes files through the huffman tool and decodes them back: each must come
# back byte for byte, the empty one too, whose coded form is the 12-byte head
# alone.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/empty.raw "")
file(WRITE ${WORK}/text.raw "abracadabra\n")

foreach(name empty text)
  foreach(step "encode;${name}.raw;${name}.dat" "decode;${name}.dat;${name}.out")
    list(GET step 0 command)
    list(GET step 1 from)
    list(GET step 2 to)
    execute_process(COMMAND ${TOOL} ${command} ${WORK}/${from} ${WORK}/${to}
      RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "huffman ${command} ${from} failed (${result}): ${error}")
    endif()
  endforeach()
  file(READ ${WORK}/${name}.raw expected HEX)
  file(READ ${WORK}/${name}.out actual HEX)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${name}: decoded ${actual}, expected ${expected}")
  endif()
endforeach()

file(SIZE ${WORK}/empty.dat size)
if(NOT size EQUAL 12)
  message(FATAL_ERROR "the empty file codes to ${size} bytes, not 12")
endif()
