# Property lists are read with expat.
pkg_check_modules(HOPLARK_EXPAT REQUIRED IMPORTED_TARGET expat)
target_link_libraries(hoplark_engine PUBLIC PkgConfig::HOPLARK_EXPAT)
