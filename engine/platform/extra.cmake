# The Java bridge (JniHelper) is built only when HOPLARK_JNI is on and a JDK's jni.h is found.
# Everything that calls it checks HOPLARK_HAS_JNI (a compile definition) or, in CMake,
# HOPLARK_JNI_AVAILABLE.
if(NOT DEFINED HOPLARK_JNI)
  option(HOPLARK_JNI "Build the JNI bridge and its shared library" ON)
endif()

set(HOPLARK_JNI_AVAILABLE OFF CACHE INTERNAL "jni.h found and the JNI bridge enabled")
if(HOPLARK_JNI)
  # Without JAVA_HOME, look for the JDK of the javac on the path.
  if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    find_program(HOPLARK_JAVAC javac)
    if(HOPLARK_JAVAC)
      file(REAL_PATH ${HOPLARK_JAVAC} HOPLARK_JAVAC_REAL)
      get_filename_component(HOPLARK_JAVAC_BIN ${HOPLARK_JAVAC_REAL} DIRECTORY)
      get_filename_component(JAVA_HOME ${HOPLARK_JAVAC_BIN} DIRECTORY)
    endif()
  endif()
  find_package(JNI COMPONENTS JVM)
  if(JNI_FOUND)
    set(HOPLARK_JNI_AVAILABLE ON CACHE INTERNAL "jni.h found and the JNI bridge enabled")
    set(HOPLARK_JVM_LIBRARY ${JAVA_JVM_LIBRARY} CACHE INTERNAL "libjvm, for programs that start a Java VM")
  else()
    message(STATUS "HOPLARK_JNI is on but no JDK was found: the JNI helper is left out")
  endif()
endif()

if(HOPLARK_JNI_AVAILABLE)
  target_include_directories(hoplark_engine SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(hoplark_engine PUBLIC HOPLARK_HAS_JNI=1)
else()
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/JniHelper.cpp PROPERTIES HEADER_FILE_ONLY ON)
endif()
