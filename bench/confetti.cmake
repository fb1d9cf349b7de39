# The confetti's per-frame work (Google Benchmark) and its frames in a real window.
add_executable(bench_confetti ${CMAKE_CURRENT_LIST_DIR}/confetti/ConfettiBench.cpp)
target_link_libraries(bench_confetti PRIVATE pelorin_ui pelorin_uiplugin benchmark::benchmark)
