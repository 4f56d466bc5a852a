# The JNI helper is tested against a real Java VM in a program of its own: the VM can be
# started once per process and needs the sanitizers to leave its signals alone.
if(HOPLARK_JNI_AVAILABLE AND HOPLARK_JVM_LIBRARY)
  add_executable(jni_tests ${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/JniHelperTest.cpp)
  target_link_libraries(jni_tests PRIVATE hoplark_test_support GTest::gtest_main ${HOPLARK_JVM_LIBRARY})
  target_compile_definitions(jni_tests PRIVATE HOPLARK_TEST_JVM=1)
  get_filename_component(HOPLARK_JVM_DIR ${HOPLARK_JVM_LIBRARY} DIRECTORY)
  set_target_properties(jni_tests PROPERTIES BUILD_RPATH ${HOPLARK_JVM_DIR})
  gtest_discover_tests(jni_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
endif()
