pelorin_add_gtest(NAME test_screens LAYER ui SOURCES
    screens/StoreProductLoaderTest.cpp)

pelorin_add_gtest(NAME test_library_access LAYER ui SOURCES
    screens/access/LibraryAccessTest.cpp)

pelorin_add_gtest(NAME test_picker LAYER ui SOURCES
    screens/picker/AlbumTitleOrderTest.cpp
    screens/picker/ModelsInQmlTest.cpp
    screens/picker/PhotoGridModelTest.cpp
    screens/picker/PhotoPickerModelTest.cpp
    screens/picker/PickerLayoutTest.cpp)

pelorin_add_gtest(NAME test_onboarding LAYER ui SOURCES
    screens/onboarding/DemoScanTest.cpp
    screens/onboarding/OnboardingNavigationTest.cpp)
pelorin_add_gtest(NAME test_onboarding_screens LAYER ui SOURCES
    screens/onboarding/BackSwipeTest.cpp
    screens/onboarding/OnboardingLayoutTest.cpp
    screens/onboarding/ShowcaseDrawingTest.cpp)

pelorin_add_gtest(NAME test_compression_figures LAYER ui SOURCES
    screens/compression/ConfettiTest.cpp
    screens/compression/ResultFiguresTest.cpp)
pelorin_add_gtest(NAME test_compression_screens LAYER ui SOURCES
    screens/compression/CompressionModelQmlTest.cpp
    screens/compression/CompressionScreensTest.cpp
    screens/compression/PhotoCellsTest.cpp
    screens/compression/ResultsRevealTest.cpp
    screens/compression/ScreenHarness.h
    screens/compression/WindowDeletionPromptTest.cpp)

pelorin_add_gtest(NAME test_comparison_core LAYER ui SOURCES
    screens/comparison/FiguresTest.cpp
    screens/comparison/ImageFilesTest.cpp
    screens/comparison/ZoomArithmeticTest.cpp)
pelorin_add_gtest(NAME test_comparison LAYER ui SOURCES
    screens/comparison/DownsampledImageTest.cpp
    screens/comparison/FilePhotoViewTest.cpp
    screens/comparison/FileSharingTest.cpp
    screens/comparison/PhotoFiles.h
    screens/comparison/ResolutionThumbnailTest.cpp)
target_compile_definitions(test_comparison PRIVATE PELORIN_FUZZ_CORPUS="${PROJECT_SOURCE_DIR}/fuzz/corpus")

# Show in Files against a stand-in file manager on a private session bus.
find_program(DBUS_RUN_SESSION dbus-run-session)
add_executable(test_comparison_bus screens/comparison/FileManagerBusTest.cpp)
target_link_libraries(test_comparison_bus PRIVATE pelorin_test_support pelorin_ui pelorin_uiplugin)
if(DBUS_RUN_SESSION)
    add_test(NAME comparison_file_manager_bus COMMAND ${DBUS_RUN_SESSION} -- $<TARGET_FILE:test_comparison_bus>)
    set_tests_properties(comparison_file_manager_bus PROPERTIES LABELS ui ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

pelorin_add_quick_test(NAME test_comparison_qml DIR ${CMAKE_CURRENT_LIST_DIR}/comparison/qml SOURCES
    screens/comparison/qml/ComparisonQmlMain.cpp)

pelorin_add_gtest(NAME test_home LAYER ui SOURCES
    screens/home/PhotoDropTest.cpp)
