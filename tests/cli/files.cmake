pelorin_add_gtest(NAME test_cli_compress LABELS core SOURCES
    platform/imaging/TestImages.h
    platform/imaging/TestImages.cpp
    cli/CompressCommandTest.cpp)
target_compile_definitions(test_cli_compress PRIVATE PELORIN_BINARY="$<TARGET_FILE:pelorin>")
add_dependencies(test_cli_compress pelorin)
include(${CMAKE_CURRENT_LIST_DIR}/CompressLibrary.cmake)
pelorin_add_gtest(NAME test_window_options LABELS core SOURCES
    cli/WindowOptionsTest.cpp)
