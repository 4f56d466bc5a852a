# The leaderboard server's tests (server_tests): every route on both stores, the limits, and
# a SIGKILL of the real program under load. The PostgreSQL runs go to a throw-away cluster
# that ctest starts before them and removes after (scripts/postgres-test-cluster).
if(TARGET hoplark_server_core)
  pkg_check_modules(HOPLARK_SERVER_TEST_LIBS REQUIRED IMPORTED_TARGET libpqxx jsoncpp)
  file(GLOB HOPLARK_SERVER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  add_executable(server_tests ${HOPLARK_SERVER_TEST_SOURCES})
  target_link_libraries(server_tests PRIVATE hoplark_server_core PkgConfig::HOPLARK_SERVER_TEST_LIBS
                        GTest::gtest_main)
  target_include_directories(server_tests PRIVATE ${PROJECT_SOURCE_DIR})
  set(HOPLARK_POSTGRES_INFO ${CMAKE_CURRENT_BINARY_DIR}/postgres-test-cluster)
  target_compile_definitions(server_tests PRIVATE HOPLARK_SERVER_BINARY="$<TARGET_FILE:hoplark-server>"
                             HOPLARK_TEST_POSTGRES_INFO="${HOPLARK_POSTGRES_INFO}")
  add_dependencies(server_tests hoplark-server)

  add_test(NAME server_postgres_start
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/postgres-test-cluster start ${HOPLARK_POSTGRES_INFO})
  add_test(NAME server_postgres_stop
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/postgres-test-cluster stop ${HOPLARK_POSTGRES_INFO})
  set_tests_properties(server_postgres_start PROPERTIES FIXTURES_SETUP server_postgres)
  set_tests_properties(server_postgres_stop PROPERTIES FIXTURES_CLEANUP server_postgres)
  gtest_discover_tests(server_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES FIXTURES_REQUIRED server_postgres ENVIRONMENT "HOPLARK_REQUIRE_POSTGRES=1")
endif()
