# GL benchmarks: they need a GL context, the host's window and SDL, so they are built here and not
# by the generic bench/*.cpp rule.
if(TARGET hoplark_host)
  add_executable(render_sprites ${CMAKE_CURRENT_LIST_DIR}/render/render_sprites.cpp)
  target_link_libraries(render_sprites PRIVATE hoplark_host)
  target_include_directories(render_sprites PRIVATE ${PROJECT_SOURCE_DIR})
  if(DEFINED HOPLARK_ASSETS_DIR)
    target_compile_definitions(render_sprites PRIVATE HOPLARK_BENCH_ASSETS="${HOPLARK_ASSETS_DIR}")
  endif()
  if(TARGET hoplark_assets)
    add_dependencies(render_sprites hoplark_assets)
  endif()
endif()
# run_loop_allocations: the runner's real frame loop on the GLES renderer, counting the heap
# allocations of the game and the engine.
if(TARGET hoplark_host AND TARGET hoplark_game)
  add_executable(run_loop_allocations ${CMAKE_CURRENT_LIST_DIR}/render/run_loop_allocations.cpp)
  target_link_libraries(run_loop_allocations PRIVATE hoplark_host hoplark_desktop_activity hoplark_game ${CMAKE_DL_LIBS})
  target_include_directories(run_loop_allocations PRIVATE ${PROJECT_SOURCE_DIR})
  if(DEFINED HOPLARK_ASSETS_DIR)
    target_compile_definitions(run_loop_allocations PRIVATE HOPLARK_BENCH_ASSETS="${HOPLARK_ASSETS_DIR}")
  endif()
  if(TARGET hoplark_assets)
    add_dependencies(run_loop_allocations hoplark_assets)
  endif()
endif()
# bench_startup: the game's time to its first frame against a minimal SDL2 + GLES2 program
# (minimal_window) built alongside.
if(TARGET hoplark)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BENCH_SDL REQUIRED IMPORTED_TARGET sdl2)
  add_executable(minimal_window ${CMAKE_CURRENT_LIST_DIR}/startup/minimal_window.cpp)
  target_link_libraries(minimal_window PRIVATE PkgConfig::BENCH_SDL)
  add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup/startup.cpp)
  target_compile_definitions(bench_startup PRIVATE HOPLARK_PROGRAM="$<TARGET_FILE:hoplark>"
                                                   MINIMAL_WINDOW_PROGRAM="$<TARGET_FILE:minimal_window>")
  add_dependencies(bench_startup hoplark minimal_window)
endif()
