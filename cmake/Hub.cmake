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

# The host presets keep line tables (-g1) of their debug information: they
# are all that a run reads (the sanitizers' and the fuzzers' reports name the
# file and line of each frame), and full debug information made the
# sanitized build's compiles take nearly twice as long. A debugger's session
# wants a Debug build.
foreach(lang C CXX)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
endforeach()

# The sanitized tests build without optimisation: the sanitizers find at
# least as much as at -O1 (nothing is optimised away before they look), the
# tests take seconds either way, and the native build, a long step of a run
# on few cores, compiles 40 % faster than at -O1.
set(HUB_SANITIZER_FLAGS -O0 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
set(HUB_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
# The fuzz preset instruments every library it builds for coverage, so that
# the fuzzers see inside the readers they drive; only the fuzzers themselves
# link libFuzzer's main.
set(HUB_FUZZ_COMPILE_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
set(HUB_FUZZ_LINK_FLAGS -fsanitize=address,undefined)

# The cross-module headers of include/.
add_library(hub_headers INTERFACE)
target_include_directories(hub_headers INTERFACE ${CMAKE_SOURCE_DIR}/include)

# Every preset that CI builds compiles our own targets as unity builds: a
# few sources at a time share one compile, which parses the standard, test
# and module headers once for all of them (under the sanitizers most of a
# source's compile time). In the Windows preset the batches of the
# Windows-only targets also take the Windows headers precompiled
# (hub_windows_pch below). The batches stay small enough that the last
# targets of a build still keep two processors busy. Third-party code builds
# as its authors wrote it, one file at a time. A source that cannot share its
# compile (its macros or file-local names leak into the next, or a DLL
# exports it to programs that link its archive as well) is marked
# SKIP_UNITY_BUILD_INCLUSION beside its target. Configure with -DHUB_UNITY=OFF
# to compile and check one file at a time.
set(HUB_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a unity compile takes at most")

# Our own code: warnings, the cross-module headers, and the preset's
# instrumentation (the sanitizers on the host, coverage in the fuzz preset).
function(hub_target target)
  cmake_parse_arguments(ARG "NO_SANITIZE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${HUB_WARNINGS})
  target_link_libraries(${target} PRIVATE hub_headers)
  if(HUB_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HUB_UNITY_BATCH_SIZE})
    # GCC warns of a source's own class that holds a file-local type as if
    # the class were a header's, once a unity file includes the source.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endif()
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
  hub_label(unit ${name})
endfunction()

# Every test has one label: unit (a program's own tests and the build's
# checks), e2e (real programs driven against the platform peer or in a
# sandbox), scenes (every scene of a scenes program shown and closed), fuzz
# (the fuzzers' timed runs). `scripts/test.sh -L e2e` runs one of them.
function(hub_label label)
  set_tests_properties(${ARGN} PROPERTIES LABELS ${label})
endfunction()

# Tests whose programs share what Wine keeps per prefix (the registry and the
# profile in it, the failure log in the user's documents, windows found by
# class, hot keys, the clipboard, the pointer, the http handler) run each in
# a throw-away prefix of its own (scripts/wine-isolated.sh) instead of holding
# locks against one another. Call it after the tests' ENVIRONMENT is set,
# which would replace what it adds.
function(hub_wine_own_prefix)
  if(CMAKE_CROSSCOMPILING)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT HUB_WINE_OWN_PREFIX=1)
  endif()
endfunction()

# A scenes program's check: each scene it lists is shown and closed again
# (scripts/scenes-check.sh), in a prefix of its own; ONE_PROCESS for a
# program that shows them all in one process (`--all`).
function(hub_scenes_check target)
  cmake_parse_arguments(ARG "ONE_PROCESS" "" "" ${ARGN})
  set(mode)
  if(ARG_ONE_PROCESS)
    set(mode --one-process)
  endif()
  add_test(NAME ${target}_check COMMAND ${CMAKE_SOURCE_DIR}/scripts/scenes-check.sh ${mode} $<TARGET_FILE:${target}>)
  hub_label(scenes ${target}_check)
  hub_wine_own_prefix(${target}_check)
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
  hub_label(unit ${target}_exports)
endfunction()

# The Windows glue compiles with the Windows headers precompiled, once for the
# whole build: parsing them again was a quarter of each of its sources'
# compile time. Only targets that the Windows build alone has, whose code
# includes windows.h anyway, take them; the portable code that the other
# presets build too (the *_core libraries and their tests) compiles as it
# does everywhere, without headers it does not include (windows.h's macros and
# functions change what such code means, e.g. its MulDiv). A target that
# defines macros of the Windows headers on its own (WIN32_LEAN_AND_MEAN)
# cannot share them and is left out. winsock2.h comes first, as its users
# include it: after windows.h it clashes with the older socket header that
# windows.h brings.
function(hub_windows_pch)
  if(NOT WIN32)
    return()
  endif()
  if(NOT TARGET hub_windows_pch)
    set(source ${CMAKE_BINARY_DIR}/hub_windows_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The Windows headers' precompiled form is built with this target.\n")
    add_library(hub_windows_pch OBJECT ${source})
    hub_target(hub_windows_pch)
    target_precompile_headers(hub_windows_pch PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:<winsock2.h$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<windows.h$<ANGLE-R>>")
  endif()
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM hub_windows_pch)
    # ccache keeps what it compiles with a precompiled header only when told
    # that the header's macros and the time macros (which no source uses)
    # need no checking of their own.
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
      set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
  endforeach()
endfunction()
