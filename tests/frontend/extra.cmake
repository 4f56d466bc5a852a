# The front end's screens drawn by the real host headless on the offscreen GL driver, against
# stored pictures, and through a lost graphics context. Each test skips itself without GL or
# without generated assets.
if(TARGET hoplark_host AND TARGET hoplark_game AND TARGET hoplark_desktop_activity)
  file(GLOB FRONTEND_RENDER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/render/*.cpp)
  file(GLOB FRONTEND_SCREEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/desktop/game/*.cpp)
  add_executable(frontend_render_tests ${FRONTEND_RENDER_TEST_SOURCES} ${FRONTEND_SCREEN_SOURCES}
                 ${CMAKE_CURRENT_LIST_DIR}/../render/ScreenshotCompare.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/../render/GlTestFixture.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/../render/LeakSuppressions.cpp)
  target_link_libraries(frontend_render_tests PRIVATE hoplark_host hoplark_desktop_activity hoplark_game
                        hoplark_test_support GTest::gtest_main)
  target_compile_definitions(frontend_render_tests PRIVATE
    HOPLARK_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/../data"
    HOPLARK_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/../render/lsan.supp")
  if(DEFINED HOPLARK_ASSETS_DIR)
    target_compile_definitions(frontend_render_tests PRIVATE HOPLARK_TEST_ASSETS="${HOPLARK_ASSETS_DIR}")
  endif()
  if(TARGET hoplark_assets)
    add_dependencies(frontend_render_tests hoplark_assets)
  endif()
  if(HOPLARK_SANITIZE)
    set(HOPLARK_FRONTEND_RENDER_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(frontend_render_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "${HOPLARK_FRONTEND_RENDER_ENVIRONMENT}")
endif()
