# Checks on the source tree itself: which folders may include which.
add_executable(layout_tests ${CMAKE_CURRENT_LIST_DIR}/IncludeDirectionTest.cpp)
target_link_libraries(layout_tests PRIVATE GTest::gtest_main)
target_compile_definitions(layout_tests PRIVATE HOPLARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(layout_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
