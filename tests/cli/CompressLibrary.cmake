pelorin_add_gtest(NAME test_compress_library LABELS core SOURCES cli/CompressLibraryTest.cpp)
add_dependencies(test_compress_library pelorin)
target_compile_definitions(test_compress_library PRIVATE PELORIN_EXECUTABLE="$<TARGET_FILE:pelorin>")
target_include_directories(test_compress_library PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../core/compression)
