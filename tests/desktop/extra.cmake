# The desktop's own parts of the game: key bindings, their store and panel, the hints they name;
# replays, down to the real program recording a minute of the runner and replaying it. The tests
# that start the host skip themselves without GL or without generated assets.
if(TARGET hoplark_host AND TARGET hoplark_game AND TARGET hoplark_desktop_activity)
  file(GLOB DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  file(GLOB DESKTOP_SCREEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/desktop/game/*.cpp)
  add_executable(desktop_tests ${DESKTOP_TEST_SOURCES} ${DESKTOP_SCREEN_SOURCES}
                 ${CMAKE_CURRENT_LIST_DIR}/../render/LeakSuppressions.cpp)
  target_link_libraries(desktop_tests PRIVATE hoplark_host hoplark_desktop_activity hoplark_game
                        hoplark_test_support GTest::gtest_main)
  target_compile_definitions(desktop_tests PRIVATE
    HOPLARK_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/../render/lsan.supp"
    HOPLARK_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/../data"
    HOPLARK_PROGRAM="$<TARGET_FILE:hoplark>")
  add_dependencies(desktop_tests hoplark)
  if(DEFINED HOPLARK_ASSETS_DIR)
    target_compile_definitions(desktop_tests PRIVATE HOPLARK_TEST_ASSETS="${HOPLARK_ASSETS_DIR}")
  endif()
  if(TARGET hoplark_assets)
    add_dependencies(desktop_tests hoplark_assets)
  endif()
  # Mesa's render threads and LeakSanitizer's tracer do not mix (see the render tests).
  if(HOPLARK_SANITIZE)
    set(HOPLARK_DESKTOP_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "${HOPLARK_DESKTOP_TEST_ENVIRONMENT}")
endif()

# The desktop program under a real X server and window manager (Xvfb and openbox, started
# and stopped by the test): fullscreen and back through each of its ways, pictured from the X
# screen. Run it alone with `ctest -L fullscreen`; it skips where Xvfb, openbox or xdotool is
# missing.
find_package(X11)
if(TARGET hoplark AND X11_FOUND)
  add_executable(desktop_fullscreen_tests ${CMAKE_CURRENT_LIST_DIR}/fullscreen/FullscreenTest.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/fullscreen/HudCheck.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/fullscreen/XSession.cpp)
  target_link_libraries(desktop_fullscreen_tests PRIVATE hoplark_engine ${X11_LIBRARIES} GTest::gtest_main)
  target_include_directories(desktop_fullscreen_tests PRIVATE ${PROJECT_SOURCE_DIR} ${X11_INCLUDE_DIR})
  target_compile_definitions(desktop_fullscreen_tests PRIVATE
    HOPLARK_GAME_BINARY="$<TARGET_FILE:hoplark>"
    HOPLARK_FULLSCREEN_SHOTS="${CMAKE_CURRENT_BINARY_DIR}/fullscreen-shots")
  if(DEFINED HOPLARK_ASSETS_DIR)
    target_compile_definitions(desktop_fullscreen_tests PRIVATE HOPLARK_TEST_ASSETS="${HOPLARK_ASSETS_DIR}")
  endif()
  add_dependencies(desktop_fullscreen_tests hoplark)
  if(TARGET hoplark_assets)
    add_dependencies(desktop_fullscreen_tests hoplark_assets)
  endif()
  # The program under test draws with Mesa too (see above): its leaks are not looked for.
  if(HOPLARK_SANITIZE)
    set(HOPLARK_FULLSCREEN_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(desktop_fullscreen_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS fullscreen ENVIRONMENT "${HOPLARK_FULLSCREEN_TEST_ENVIRONMENT}")
endif()
