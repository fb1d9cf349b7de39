pelorin_add_gtest(NAME test_components LABELS core SOURCES
    components/LocalizationTest.cpp
    components/ByteCountFormatterTest.cpp
    components/SymbolTableTest.cpp
    components/AppConfigurationTest.cpp
    components/QmlSingletonsTest.cpp)
