# Sanitizer options for the tests of a build with UCTEKA_SANITIZE. CTest includes this file
# before it runs the tests, so they and every program they start inherit the options; an option
# variable already set in the environment is left as it is.
set(_suppressions "${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
if(NOT DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "detect_leaks=1:check_initialization_order=1:strict_init_order=1")
endif()
if(NOT DEFINED ENV{UBSAN_OPTIONS})
  set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
endif()
if(NOT DEFINED ENV{LSAN_OPTIONS})
  set(ENV{LSAN_OPTIONS} "suppressions=${_suppressions}:print_suppressions=0")
endif()
