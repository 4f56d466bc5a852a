# The run's whole-game tests (patterns played by the real cow, the end-to-end run) use the
# generated assets: the folder is given to the game's test program, which is created after
# this file is read, and the assets are built before it.
if(DEFINED HOPLARK_ASSETS_DIR)
  add_compile_definitions(HOPLARK_GAME_TEST_ASSETS="${HOPLARK_ASSETS_DIR}")
  if(TARGET hoplark_assets)
    cmake_language(DEFER CALL add_dependencies game_tests hoplark_assets)
  endif()
endif()
