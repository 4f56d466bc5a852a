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
