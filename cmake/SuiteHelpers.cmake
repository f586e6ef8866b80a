# suite_program(<target> SOURCES <main.cpp> LIBS <libs...>): a program built into the program folder.
function(suite_program target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_DIST_DIR})
endfunction()

# suite_test(<name> SOURCES <files...> LIBS <libs...>): one GoogleTest binary, one CTest entry.
# Tests run with the offscreen platform and the silent audio sink; gtest_main or a custom main.
function(suite_test name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} suite_test_main GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SUITE_AUDIO_SINK=silent;SUITE_DIST_DIR=${SUITE_DIST_DIR}"
    TIMEOUT 300)
endfunction()

# suite_on_two_screens(<test>): the test runs on two offscreen screens, of ratio 1 and 2
# (platform/testing/two-screens.json), to compare pictures drawn at each.
function(suite_on_two_screens name)
  if(TARGET ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/platform/testing/two-screens.json;SUITE_AUDIO_SINK=silent;SUITE_DIST_DIR=${SUITE_DIST_DIR}")
  endif()
endfunction()
