# The compression screen in a real window over a folder of photos: a run's GUI-thread stalls
# and its length, next to `pelorin compress` on the same files.
add_executable(bench_compression_window ${CMAKE_CURRENT_LIST_DIR}/compression/CompressionWindowBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compression/WindowPhotos.h)
target_link_libraries(bench_compression_window PRIVATE pelorin_ui pelorin_uiplugin)
# The results screen over 500 photos in a real window: memory, and which thumbnails are decoded
# at which scale while it settles and scrolls.
add_executable(bench_results_window ${CMAKE_CURRENT_LIST_DIR}/compression/ResultsWindowBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compression/WindowPhotos.h
    ${CMAKE_CURRENT_LIST_DIR}/picker/BenchPhotos.h ${CMAKE_CURRENT_LIST_DIR}/picker/BenchPhotos.cpp)
target_link_libraries(bench_results_window PRIVATE pelorin_ui pelorin_uiplugin)
