# bench_server: the leaderboard server's throughput and latency under load, on loopback.
if(TARGET hoplark_server_core)
  file(GLOB HOPLARK_SERVER_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/server/*.cpp)
  add_executable(bench_server ${HOPLARK_SERVER_BENCH_SOURCES})
  target_link_libraries(bench_server PRIVATE hoplark_server_core)
  target_include_directories(bench_server PRIVATE ${PROJECT_SOURCE_DIR})
endif()
