# The worker thread's tests under ThreadSanitizer: the `tsan` preset of this
# same tree (build/tsan), built with the native preset and run by its CTest.
# ThreadSanitizer cannot share a program with AddressSanitizer, so these
# sources are compiled a second time there, in a build tree of their own.
include(ExternalProject)

set(HUB_TSAN_DIR ${CMAKE_SOURCE_DIR}/build/tsan)
ExternalProject_Add(tsan_tests
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${HUB_TSAN_DIR}
  CONFIGURE_COMMAND ${CMAKE_COMMAND} --preset tsan -S ${CMAKE_SOURCE_DIR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${HUB_TSAN_DIR} --target worker_thread_tsan_test
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${HUB_TSAN_DIR}/bin/worker_thread_tsan_test
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

add_test(NAME worker_thread_tsan_test COMMAND ${HUB_TSAN_DIR}/bin/worker_thread_tsan_test --gtest_brief=1)
set_tests_properties(worker_thread_tsan_test PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
