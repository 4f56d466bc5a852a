# System-font labels draw their text with FreeType.
pkg_check_modules(HOPLARK_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(hoplark_engine PUBLIC PkgConfig::HOPLARK_FREETYPE)
