pelorin_add_gtest(NAME test_comparison_core LABELS core SOURCES
    screens/comparison/ZoomArithmeticTest.cpp
    screens/comparison/FiguresTest.cpp)
pelorin_add_gtest(NAME test_comparison LABELS gui SOURCES
    screens/comparison/PhotoFiles.h
    platform/imaging/TestImages.h
    platform/imaging/TestImages.cpp
    screens/comparison/FilePhotoViewTest.cpp
    screens/comparison/DownsampledImageTest.cpp
    screens/comparison/FileSharingTest.cpp)
target_compile_definitions(test_comparison PRIVATE PELORIN_FUZZ_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus")

# Show in Files against a stand-in file manager on a private session bus.
find_program(DBUS_RUN_SESSION dbus-run-session)
add_executable(test_comparison_bus screens/comparison/FileManagerBusTest.cpp)
target_link_libraries(test_comparison_bus PRIVATE pelorin_test_support)
if(DBUS_RUN_SESSION)
    add_test(NAME comparison_file_manager_bus COMMAND ${DBUS_RUN_SESSION} -- $<TARGET_FILE:test_comparison_bus>)
    set_tests_properties(comparison_file_manager_bus PROPERTIES LABELS gui ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# The screens in Qt Quick Test, with photo files made at run time.
add_executable(test_comparison_qml screens/comparison/qml/ComparisonQmlMain.cpp
    platform/imaging/TestImages.cpp support/TestEnvironment.cpp)
target_link_libraries(test_comparison_qml PRIVATE pelorin_core pelorin_coreplugin Qt6::QuickTest PkgConfig::HEIF)
target_include_directories(test_comparison_qml PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(test_comparison_qml PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/screens/comparison/qml")
add_test(NAME comparison_qml COMMAND test_comparison_qml)
set_tests_properties(comparison_qml PROPERTIES LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
