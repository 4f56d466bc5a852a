# The SDL2 host: window, GL context, input, audio, the command line, the screen registry and the
# demo scene, as a library (the render tests link it) plus the `hoplark` program.
pkg_check_modules(HOPLARK_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)

file(GLOB HOPLARK_HOST_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/demo/*.cpp)
list(REMOVE_ITEM HOPLARK_HOST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
add_library(hoplark_host STATIC ${HOPLARK_HOST_SOURCES})
target_link_libraries(hoplark_host PUBLIC hoplark_gles hoplark_engine PkgConfig::HOPLARK_SDL)
target_include_directories(hoplark_host PUBLIC ${PROJECT_SOURCE_DIR})
# Where the generated assets are: the asset generator's output folder when it is part of the
# build, else an "assets" folder next to the program.
if(DEFINED HOPLARK_ASSETS_DIR)
  target_compile_definitions(hoplark_host PRIVATE HOPLARK_DEFAULT_ASSETS_DIR="${HOPLARK_ASSETS_DIR}")
endif()

# The program: the host plus the game's screens (desktop/game), the game and the desktop activity,
# as a library that the small `hoplark` program loads with its libraries kept out of the global
# symbol scope (desktop/launcher says why). Only its entry point is exported.
file(GLOB HOPLARK_GAME_SCREEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/game/*.cpp)
add_library(hoplark_program MODULE ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp ${HOPLARK_GAME_SCREEN_SOURCES})
target_link_libraries(hoplark_program PRIVATE hoplark_host hoplark_desktop_activity hoplark_game)
target_link_options(hoplark_program PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined")
set_target_properties(hoplark_program PROPERTIES PREFIX "lib" CXX_VISIBILITY_PRESET hidden)
add_executable(hoplark ${CMAKE_CURRENT_SOURCE_DIR}/launcher/launcher.cpp)
target_link_libraries(hoplark PRIVATE ${CMAKE_DL_LIBS})
target_link_options(hoplark PRIVATE "LINKER:--as-needed")
add_dependencies(hoplark hoplark_program)
if(TARGET hoplark_assets)
  add_dependencies(hoplark hoplark_assets)
endif()
