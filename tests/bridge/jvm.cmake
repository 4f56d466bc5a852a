# The JNI bridge inside a real Java VM: the Java stand-in of the activity and two drivers load
# libhoplark.so and a library of test hooks (hoplark_bridge_test, never part of the game). The
# VM runs with -Xcheck:jni, and any JNI warning fails the test. Skipped without a JDK.
if(NOT TARGET hoplark_jni)
  return()
endif()
find_package(Java COMPONENTS Development Runtime)
if(NOT Java_FOUND)
  message(STATUS "No JDK found: the Java bridge tests are skipped")
  return()
endif()

file(GLOB HOPLARK_BRIDGE_HOOK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/jni/*.cpp)
add_library(hoplark_bridge_test SHARED ${HOPLARK_BRIDGE_HOOK_SOURCES})
# Everything comes from libhoplark.so: one engine, one GameApi in the process.
target_link_libraries(hoplark_bridge_test PRIVATE hoplark_jni)
target_include_directories(hoplark_bridge_test PRIVATE ${PROJECT_SOURCE_DIR})
target_include_directories(hoplark_bridge_test SYSTEM PRIVATE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
target_link_options(hoplark_bridge_test PRIVATE "LINKER:--no-undefined")

function(hoplark_java_classes target source_dir output_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.java)
  add_custom_command(
    OUTPUT ${output_dir}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${output_dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${output_dir} ${sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${output_dir}.stamp
    DEPENDS ${sources}
    COMMENT "Compiling the Java classes of ${target}")
  add_custom_target(${target} ALL DEPENDS ${output_dir}.stamp)
endfunction()

set(HOPLARK_BRIDGE_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/bridge-java)
set(HOPLARK_MISSING_GETTER_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/bridge-java-missing-getter)
hoplark_java_classes(hoplark_bridge_java ${CMAKE_CURRENT_LIST_DIR}/java ${HOPLARK_BRIDGE_CLASSES})
hoplark_java_classes(hoplark_bridge_java_missing_getter ${CMAKE_CURRENT_LIST_DIR}/java-missing-getter
                     ${HOPLARK_MISSING_GETTER_CLASSES})
add_dependencies(hoplark_bridge_test hoplark_bridge_java hoplark_bridge_java_missing_getter)

add_test(NAME bridge_jvm
         COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${HOPLARK_BRIDGE_CLASSES} com.velmora.hoplark.BridgeTest
                 $<TARGET_FILE:hoplark_jni> $<TARGET_FILE:hoplark_bridge_test>)
add_test(NAME bridge_jvm_missing_getter
         COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${HOPLARK_MISSING_GETTER_CLASSES}
                 com.velmora.hoplark.MissingGetterTest $<TARGET_FILE:hoplark_jni> $<TARGET_FILE:hoplark_bridge_test>)
set_tests_properties(bridge_jvm bridge_jvm_missing_getter PROPERTIES
                     FAIL_REGULAR_EXPRESSION "WARNING in native method;FATAL ERROR in native method;FAIL:")
# In a sanitizer build the VM loads an instrumented library: the sanitizer runtimes must come
# first, and the VM's own signal use and allocations are its business.
if(HOPLARK_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so OUTPUT_VARIABLE HOPLARK_LIBASAN
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so OUTPUT_VARIABLE HOPLARK_LIBUBSAN
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set_tests_properties(bridge_jvm bridge_jvm_missing_getter PROPERTIES ENVIRONMENT
                       "LD_PRELOAD=${HOPLARK_LIBASAN} ${HOPLARK_LIBUBSAN};ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()
