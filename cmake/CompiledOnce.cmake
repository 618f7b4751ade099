# cmake -DCOMMANDS=compile_commands.json -DOUTPUT=file -DCHECK=script -P CompiledOnce.cmake
#
# Runs the check that every source is compiled once on the compile commands
# with each unity source replaced by the sources it includes, one entry each:
# a unity build compiles those, and the generated files that hold them are
# new in every build.
foreach(var COMMANDS OUTPUT CHECK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompiledOnce.cmake: ${var} not given")
  endif()
endforeach()

file(READ ${COMMANDS} commands)
string(JSON count LENGTH "${commands}")
set(entries)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON directory GET "${commands}" ${index} directory)
    string(JSON file GET "${commands}" ${index} file)
    set(files ${file})
    if(file MATCHES "/Unity/unity_[0-9]+_(c|cxx)\\.(c|cxx)$")
      file(STRINGS ${file} includes REGEX "^#include \"")
      list(TRANSFORM includes REPLACE "^#include \"(.*)\"$" "\\1")
      set(files ${includes})
    endif()
    foreach(source ${files})
      string(JSON entry SET "{}" directory "\"${directory}\"")
      string(JSON entry SET "${entry}" file "\"${source}\"")
      list(APPEND entries "${entry}")
    endforeach()
  endforeach()
endif()
list(JOIN entries ",\n" body)
file(WRITE ${OUTPUT} "[\n${body}\n]\n")

execute_process(COMMAND ${CHECK} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CHECK} failed: ${result}")
endif()
