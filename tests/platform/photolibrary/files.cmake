pelorin_add_gtest(NAME test_photolibrary LAYER engine SOURCES
    platform/photolibrary/ChangeTransactionTest.cpp
    platform/photolibrary/ContentEditingTest.cpp
    platform/photolibrary/ImageManagerTest.cpp
    platform/photolibrary/LibraryAccessTest.cpp
    platform/photolibrary/LibraryBadInputTest.cpp
    platform/photolibrary/LibraryCommandTest.cpp
    platform/photolibrary/LibraryFetchTest.cpp
    platform/photolibrary/LibraryIndexTest.cpp
    platform/photolibrary/LibraryReloadTest.cpp
    platform/photolibrary/SharedThumbnailsTest.cpp
    platform/photolibrary/TrashTest.cpp)
target_compile_definitions(test_photolibrary PRIVATE PELORIN_BINARY="$<TARGET_FILE:pelorin>")
add_dependencies(test_photolibrary pelorin)

# The thumbnail reader's fuzz entry point replayed over the seed corpus, in every build.
add_executable(fuzz_thumbnail_replay ${PROJECT_SOURCE_DIR}/fuzz/ThumbnailFuzzer.cpp ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
target_link_libraries(fuzz_thumbnail_replay PRIVATE pelorin_pictures)
add_test(NAME fuzz_thumbnail_corpus COMMAND fuzz_thumbnail_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus)
set_tests_properties(fuzz_thumbnail_corpus PROPERTIES LABELS engine ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
