# Screen tests in Qt Quick Test: the tst_*.qml files beside this one, importing the module as
# the application does.
add_executable(test_qml qml/QmlTestMain.cpp support/TestEnvironment.cpp
    qml/PickerTestHooks.h qml/PickerTestHooks.cpp screens/picker/PhotoFolder.h screens/picker/PhotoFolder.cpp)
target_link_libraries(test_qml PRIVATE pelorin_core pelorin_coreplugin Qt6::QuickTest)
target_include_directories(test_qml PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(test_qml PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/qml")
add_test(NAME qml COMMAND test_qml)
set_tests_properties(qml PROPERTIES LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
