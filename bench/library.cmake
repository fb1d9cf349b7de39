# The photo library: listing a large library, grid thumbnails, memory (a plain timing program;
# bench/library/make_library.py makes its photos; bench/library/run.sh runs it beside djpeg).
add_executable(bench_library ${CMAKE_CURRENT_LIST_DIR}/library/LibraryBench.cpp)
target_link_libraries(bench_library PRIVATE pelorin_pictures)
