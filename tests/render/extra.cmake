# Render tests on a real GL context (the offscreen SDL driver gives one on Mesa llvmpipe without
# a display). Each test skips itself when no context can be made.
if(TARGET hoplark_host)
  file(GLOB RENDER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  add_executable(render_tests ${RENDER_TEST_SOURCES})
  target_link_libraries(render_tests PRIVATE hoplark_host hoplark_test_support GTest::gtest_main)
  target_include_directories(render_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(render_tests PRIVATE HOPLARK_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/../data"
                                                  HOPLARK_RENDER_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/render_output")
  if(DEFINED HOPLARK_ASSETS_DIR)
    target_compile_definitions(render_tests PRIVATE HOPLARK_TEST_ASSETS="${HOPLARK_ASSETS_DIR}")
  endif()
  if(TARGET hoplark_assets)
    add_dependencies(render_tests hoplark_assets)
  endif()
  # Mesa keeps a few allocations until exit: the program points LeakSanitizer at lsan.supp itself.
  target_compile_definitions(render_tests PRIVATE HOPLARK_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
  # LeakSanitizer's own tracer can crash while Mesa's render threads run (seen on a loaded
  # machine): leaks are checked by the other test programs, not through the GL driver.
  if(HOPLARK_SANITIZE)
    set(HOPLARK_RENDER_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(render_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "${HOPLARK_RENDER_TEST_ENVIRONMENT}")
endif()
