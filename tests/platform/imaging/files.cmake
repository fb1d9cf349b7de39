pelorin_add_gtest(NAME test_imaging LAYER engine SOURCES
    platform/imaging/BandStreamTest.cpp
    platform/imaging/DecoderTest.cpp
    platform/imaging/LargeMemoryTest.cpp
    platform/imaging/OrderedWorkTest.cpp
    platform/imaging/RecompressCostTest.cpp
    platform/imaging/ScanChoiceTest.cpp
    platform/imaging/TrellisCodingTest.cpp
    platform/imaging/TurnedEncodingTest.cpp
    platform/imaging/TurnedRowsTest.cpp)

# The real program, run without a usable libheif.
pelorin_add_gtest(NAME test_imaging_heif_absent LAYER engine SOURCES
    platform/imaging/HeifAbsentTest.cpp)
target_compile_definitions(test_imaging_heif_absent PRIVATE
    PELORIN_BINARY="$<TARGET_FILE:pelorin>" PELORIN_HEIF_MODULE="$<TARGET_FILE:pelorin_heif>"
    PELORIN_HEIF_MODULE_FILE="$<TARGET_FILE_NAME:pelorin_heif>" PELORIN_BIN_TO_LIBEXEC="${PELORIN_BIN_TO_LIBEXEC}"
    PELORIN_PICTURES_MODULE="$<TARGET_FILE:pelorin_pictures_module>"
    PELORIN_PICTURES_MODULE_FILE="$<TARGET_FILE_NAME:pelorin_pictures_module>")
target_link_libraries(test_imaging_heif_absent PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(test_imaging_heif_absent pelorin pelorin_heif pelorin_pictures_module)

# The fuzz target's entry point replayed over its seed corpus, in every build.
add_executable(fuzz_decode_replay ${PROJECT_SOURCE_DIR}/fuzz/DecodeFuzzer.cpp ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
target_link_libraries(fuzz_decode_replay PRIVATE pelorin_pictures)
target_compile_definitions(fuzz_decode_replay PRIVATE PELORIN_HEIF_MODULE="$<TARGET_FILE:pelorin_heif>")
add_test(NAME fuzz_decode_corpus COMMAND fuzz_decode_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus)
set_tests_properties(fuzz_decode_corpus PROPERTIES LABELS engine ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
