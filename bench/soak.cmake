# The soak (bench/soak): an hour of the runner under an automatic player, for the sanitizer
# build; not part of the tests. Build it with
#   cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DHOPLARK_SANITIZE=ON -DHOPLARK_BENCH=ON
#   cmake --build build-san --target bench_soak && build-san/bench/bench_soak [minutes] [seed]
if(TARGET hoplark_game)
  add_executable(bench_soak ${CMAKE_CURRENT_LIST_DIR}/soak/soak.cpp)
  target_link_libraries(bench_soak PRIVATE hoplark_desktop_activity hoplark_game)
  target_include_directories(bench_soak PRIVATE ${PROJECT_SOURCE_DIR})
  if(DEFINED HOPLARK_ASSETS_DIR)
    target_compile_definitions(bench_soak PRIVATE HOPLARK_BENCH_ASSETS="${HOPLARK_ASSETS_DIR}")
  endif()
  if(TARGET hoplark_assets)
    add_dependencies(bench_soak hoplark_assets)
  endif()
endif()
