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
set(HUB_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
# The fuzz preset instruments every library it builds for coverage, so that
# the fuzzers see inside the readers they drive; only the fuzzers themselves
# link libFuzzer's main.
set(HUB_FUZZ_COMPILE_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
set(HUB_FUZZ_LINK_FLAGS -fsanitize=address,undefined)

# The cross-module headers of include/.
add_library(hub_headers INTERFACE)
target_include_directories(hub_headers INTERFACE ${CMAKE_SOURCE_DIR}/include)

# Our own code: warnings, the cross-module headers, and the preset's
# instrumentation (the sanitizers on the host, coverage in the fuzz preset).
function(hub_target target)
  cmake_parse_arguments(ARG "NO_SANITIZE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${HUB_WARNINGS})
  target_link_libraries(${target} PRIVATE hub_headers)
  if(ARG_NO_SANITIZE)
    return()
  endif()
  if(HUB_SANITIZE)
    target_compile_options(${target} PRIVATE ${HUB_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${HUB_SANITIZER_FLAGS})
  elseif(HUB_TSAN)
    target_compile_options(${target} PRIVATE ${HUB_TSAN_FLAGS})
    target_link_options(${target} PRIVATE ${HUB_TSAN_FLAGS})
  elseif(HUB_FUZZ)
    target_compile_options(${target} PRIVATE ${HUB_FUZZ_COMPILE_FLAGS})
    target_link_options(${target} PRIVATE ${HUB_FUZZ_LINK_FLAGS})
  endif()
endfunction()

# The interface target of a module, <name>_headers: its public include
# folder (the module's folder) and the interfaces its headers include. Tests,
# benchmarks and other modules that only need the declarations link it.
function(hub_module_headers name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_headers INTERFACE hub_headers ${ARG_DEPENDS})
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
