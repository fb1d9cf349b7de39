# The commands, run as the real program.
pelorin_add_gtest(NAME test_cli_compress LAYER commands SOURCES
    cli/CompressCommandTest.cpp)
target_compile_definitions(test_cli_compress PRIVATE PELORIN_BINARY="$<TARGET_FILE:pelorin>")
add_dependencies(test_cli_compress pelorin)
pelorin_add_gtest(NAME test_compress_library LAYER commands SOURCES
    cli/CompressLibraryTest.cpp)
target_compile_definitions(test_compress_library PRIVATE PELORIN_EXECUTABLE="$<TARGET_FILE:pelorin>")
add_dependencies(test_compress_library pelorin)
# Placing copies into the output folder, with renames and writes interposed.
pelorin_add_gtest(NAME test_output_placement LAYER commands SOURCES
    cli/OutputPlacementTest.cpp)
