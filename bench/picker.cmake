# The picker's library load and album switch, and the onboarding's demo scan (Google Benchmark).
add_executable(bench_picker
    ${CMAKE_CURRENT_LIST_DIR}/picker/BenchPhotos.h
    ${CMAKE_CURRENT_LIST_DIR}/picker/BenchPhotos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picker/PickerBench.cpp)
target_link_libraries(bench_picker PRIVATE pelorin_ui pelorin_uiplugin benchmark::benchmark)
# The picker in the real window: tap to a full screen of thumbnails, fling frame times, memory.
add_executable(bench_picker_window
    ${CMAKE_CURRENT_LIST_DIR}/picker/BenchPhotos.h
    ${CMAKE_CURRENT_LIST_DIR}/picker/BenchPhotos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picker/PickerWindowBench.cpp)
target_link_libraries(bench_picker_window PRIVATE pelorin_ui pelorin_uiplugin)
# The photo-size cache's store at 1,000 to 10,000 sizes (Google Benchmark).
add_executable(bench_size_cache ${CMAKE_CURRENT_LIST_DIR}/picker/SizeCacheBench.cpp)
target_link_libraries(bench_size_cache PRIVATE pelorin_pictures benchmark::benchmark)
