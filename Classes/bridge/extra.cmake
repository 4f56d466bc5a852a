# The platform bridge. RunOnUI (the main-thread hand-off of billing results) has no JNI in it
# and serves every platform, so it is part of the game library. The rest of this folder is
# the JNI side: it is built only into the JNI shared library, never into the desktop program,
# which links its own activity (desktop/activity).
target_sources(hoplark_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RunOnUI.cpp)

if(NOT HOPLARK_JNI)
  return()
endif()
if(NOT HOPLARK_JNI_AVAILABLE)
  message(STATUS "No JDK found: the JNI library (hoplark_jni) is not built")
  return()
endif()

file(GLOB HOPLARK_JNI_BRIDGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(REMOVE_ITEM HOPLARK_JNI_BRIDGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RunOnUI.cpp)

# libhoplark.so: the whole game and engine, the JNI bridge, and the entry points of jni/
# (added by jni/CMakeLists.txt). Every symbol must resolve inside it or its libraries.
add_library(hoplark_jni SHARED ${HOPLARK_JNI_BRIDGE_SOURCES})
set_target_properties(hoplark_jni PROPERTIES OUTPUT_NAME hoplark)
# The engine goes in whole as well (the Java side drives all of it), as an archive ahead of the
# objects since it already appears as a plain dependency of the game.
target_link_libraries(hoplark_jni PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,hoplark_game>" hoplark_engine)
target_link_options(hoplark_jni PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:hoplark_engine>"
                    "LINKER:--no-whole-archive" "LINKER:--no-undefined")
