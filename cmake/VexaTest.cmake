# vexa_add_test(NAME SOURCES ... LIBS ...)
# A GoogleTest program in tests/, discovered by ctest. Tests find the built programs through
# VEXA_BIN_DIR and never touch the user's platform home (each test makes its own).
function(vexa_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main vexa_testing)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VEXA_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
