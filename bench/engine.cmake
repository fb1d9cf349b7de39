# The compression engine inside one long process (Google Benchmark).
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp)
target_link_libraries(bench_engine PRIVATE pelorin_pictures benchmark::benchmark)
target_compile_definitions(bench_engine PRIVATE PELORIN_HEIF_MODULE="$<TARGET_FILE:pelorin_heif>")

# Bytes at equal SSIM for candidate encoder settings (how the shipped settings were chosen).
add_executable(bench_settings ${CMAKE_CURRENT_LIST_DIR}/SettingsSweep.cpp)
target_link_libraries(bench_settings PRIVATE pelorin_pictures)

# Bytes at equal luma SSIM and at equal butteraugli against cjpeg, beside the peers.
add_executable(bench_rate ${CMAKE_CURRENT_LIST_DIR}/RateBench.cpp)
target_link_libraries(bench_rate PRIVATE pelorin_pictures Qt6::Concurrent)
