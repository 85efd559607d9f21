# vidoka_test(NAME [QT_APP | QT_WIDGETS] SOURCES... LIBS ...): one GoogleTest
# executable registered with CTest. QT_APP gives it a main() that creates a
# QGuiApplication first (needed for fonts and text), QT_WIDGETS one that
# creates a QApplication (needed for widgets).
function(vidoka_test name)
  cmake_parse_arguments(ARG "QT_APP;QT_WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT_WIDGETS)
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/common/QtTestMain.cpp)
    target_compile_definitions(${name} PRIVATE VIDOKA_TEST_WIDGETS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  elseif(ARG_QT_APP)
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/common/QtTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Gui GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VIDOKA_STAGE_DIR="${VIDOKA_STAGE_DIR}"
                                             VIDOKA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# vidoka_smoke_test(NAME SOURCES... LIBS ...): a smoke test of a real window on
# an X server, run under xvfb-run when it is installed (without a display
# the test skips). Its screenshots go to artifacts/ in the build folder
# (VIDOKA_ARTIFACT_DIR). Smoke tests take the "xvfb" lock: two xvfb-run -a
# started at once can pick the same display and one then skips.
function(vidoka_smoke_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test GTest::gtest)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VIDOKA_ARTIFACT_DIR="${CMAKE_BINARY_DIR}/artifacts")
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LC_ALL=C.UTF-8;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/shell_ui/smoke/lsan.supp"
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    RESOURCE_LOCK xvfb
    TIMEOUT 180)
endfunction()
