# Reads a coded fixture back through the tool and compares the source it
# prints with the expected text.
execute_process(COMMAND ${TOOL} read ${KIND} ${CODED}
  OUTPUT_VARIABLE actual ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "huffman read ${KIND} failed (${result}): ${error}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "read back:\n${actual}\nexpected:\n${expected}")
endif()
