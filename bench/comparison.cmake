# The comparison screens: decode times beside djpeg, and the real window's frame times and
# memory under Xvfb (bench/comparison/run.sh).
add_executable(bench_comparison ${CMAKE_CURRENT_LIST_DIR}/comparison/ComparisonBench.cpp)
target_link_libraries(bench_comparison PRIVATE pelorin_ui pelorin_uiplugin Qt6::Test)
target_compile_definitions(bench_comparison PRIVATE PELORIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
