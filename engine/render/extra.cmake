# Image decoding: PNG, JPEG and the zlib-wrapped PVR container.
pkg_check_modules(HOPLARK_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)
target_link_libraries(hoplark_engine PUBLIC PkgConfig::HOPLARK_IMAGE_LIBS)
