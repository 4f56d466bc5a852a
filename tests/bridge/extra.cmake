# Tests of the platform bridge: the main-thread hand-off and the desktop activity
# (bridge_tests), and the JNI side driven by a real Java VM (jvm.cmake, when a JDK is found).
if(TARGET hoplark_game AND TARGET hoplark_desktop_activity)
  file(GLOB HOPLARK_BRIDGE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
       ${CMAKE_CURRENT_LIST_DIR}/desktop/*.cpp)
  add_executable(bridge_tests ${HOPLARK_BRIDGE_TEST_SOURCES}
                 ${CMAKE_CURRENT_LIST_DIR}/../progress/RecordingActivity.cpp ${HOPLARK_TEST_ENVIRONMENT})
  pkg_check_modules(HOPLARK_BRIDGE_TEST_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
  target_link_libraries(bridge_tests PRIVATE hoplark_desktop_activity hoplark_game hoplark_test_support
                        PkgConfig::HOPLARK_BRIDGE_TEST_SQLITE GTest::gtest_main)
  target_compile_definitions(bridge_tests PRIVATE HOPLARK_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/../data")
  gtest_discover_tests(bridge_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/jvm.cmake)

# The desktop activity's online services are tested against the real leaderboard server.
if(TARGET bridge_tests AND TARGET hoplark-server)
  target_sources(bridge_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../server/ServerProcess.cpp)
  target_compile_definitions(bridge_tests PRIVATE HOPLARK_SERVER_BINARY="$<TARGET_FILE:hoplark-server>")
  add_dependencies(bridge_tests hoplark-server)
endif()
