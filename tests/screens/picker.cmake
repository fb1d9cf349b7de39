pelorin_add_gtest(NAME test_picker LABELS core SOURCES
    screens/picker/PhotoFolder.h
    screens/picker/PhotoFolder.cpp
    screens/picker/PhotoGridModelTest.cpp
    screens/picker/AlbumTitleOrderTest.cpp
    screens/picker/PhotoPickerModelTest.cpp
    screens/picker/ModelsInQmlTest.cpp
    screens/picker/PickerLayoutTest.cpp)
