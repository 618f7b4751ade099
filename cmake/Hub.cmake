# Build rules shared by every module of the client.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(HUB_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
# Generated artwork that is linked into a module rather than installed beside it.
set(HUB_ART_DIR ${CMAKE_BINARY_DIR}/art)

# Sources are UTF-8; every narrow string the program shows is GBK. The
# compiler is told GB18030, which gives every GBK character the same bytes and
# also encodes the few non-GBK symbols in the C++20 standard headers (<chrono>
# has a micro sign), where GBK would stop the build. Clang (the fuzz preset)
# knows no other execution set than UTF-8; fuzzing only feeds bytes to parsers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(
    $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>
    $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=GB18030>)
endif()

set(HUB_WARNINGS -Wall -Wextra -Wno-unused-parameter)

set(HUB_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

# Our own code: warnings, the cross-module headers, and on the host the
# sanitizers unless the target is a benchmark.
function(hub_target target)
  cmake_parse_arguments(ARG "NO_SANITIZE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${HUB_WARNINGS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
  if(HUB_SANITIZE AND NOT ARG_NO_SANITIZE)
    target_compile_options(${target} PRIVATE ${HUB_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${HUB_SANITIZER_FLAGS})
  endif()
endfunction()

# A GoogleTest program, one CTest entry. Cross-compiled programs run through
# the Wine runner (the toolchain's emulator).
function(hub_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  hub_target(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest_main ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
endfunction()

# Copies a deliverable into the staged install folder after each build.
function(hub_stage target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HUB_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${HUB_DIST_DIR}/
    VERBATIM)
endfunction()

# The GCC runtime that every module links against, beside the programs in the
# build's bin folder and in the staged install folder.
if(WIN32)
  foreach(dll libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "GCC runtime ${dll} not found (${path})")
    endif()
    file(COPY ${path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    file(COPY ${path} DESTINATION ${HUB_DIST_DIR})
  endforeach()
endif()

# Checks that a DLL's export table holds exactly these undecorated names
# (among others): the factories are looked up by their plain names.
function(hub_check_exports target)
  add_test(NAME ${target}_exports
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-exports.sh $<TARGET_FILE:${target}> ${ARGN})
endfunction()
