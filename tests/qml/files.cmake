pelorin_add_quick_test(NAME test_qml DIR ${CMAKE_CURRENT_LIST_DIR} SOURCES
    qml/PickerTestHooks.h
    qml/PickerTestHooks.cpp
    qml/QmlTestMain.cpp)
