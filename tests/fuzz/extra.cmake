# libFuzzer targets for the parsers of outside data. Build them in a build folder of their
# own with clang, e.g.
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DHOPLARK_FUZZ=ON
#   cmake --build build-fuzz --target fuzz_plist fuzz_image fuzz_bmfont
#   build-fuzz/tests/fuzz_image -max_total_time=30 tests/data/render
option(HOPLARK_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(HOPLARK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(WARNING "HOPLARK_FUZZ needs clang; the fuzz targets are not built")
  else()
    # Coverage feedback from the engine's own parsers, and address checks everywhere.
    target_compile_options(hoplark_engine PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(hoplark_engine INTERFACE -fsanitize=address,undefined)
    foreach(target plist:PlistReaderFuzz image:ImageFuzz bmfont:BMFontConfigurationFuzz)
      string(REPLACE ":" ";" parts ${target})
      list(GET parts 0 name)
      list(GET parts 1 source)
      add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
      target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_libraries(fuzz_${name} PRIVATE hoplark_engine)
    endforeach()
  endif()
endif()
