# The generated assets' tests: every name the game uses exists where its scene finds it, and
# the engine's own loaders read every file back. They run on ${HOPLARK_ASSETS_DIR}.
if(TARGET hoplark_assets)
  get_filename_component(HOPLARK_ASSET_TEST_DATA ${CMAKE_CURRENT_LIST_DIR}/../data ABSOLUTE)
  file(GLOB ASSET_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  # The generator's WAV reader is tested directly.
  add_executable(asset_tests ${ASSET_TEST_SOURCES}
    ${PROJECT_SOURCE_DIR}/tools/assetgen/BinaryFiles.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/sound/Speech.cpp)
  pkg_check_modules(ASSET_TEST_VORBIS REQUIRED IMPORTED_TARGET vorbisfile)
  target_link_libraries(asset_tests PRIVATE hoplark_engine GTest::gtest_main PkgConfig::ASSET_TEST_VORBIS)
  target_include_directories(asset_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(asset_tests PRIVATE
    HOPLARK_ASSETS_DIR="${HOPLARK_ASSETS_DIR}"
    HOPLARK_TEST_DATA="${HOPLARK_ASSET_TEST_DATA}"
    HOPLARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    HOPLARK_ESPEAK_NG="")
  add_dependencies(asset_tests hoplark_assets)
  gtest_discover_tests(asset_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endif()
