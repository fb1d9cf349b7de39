pelorin_add_gtest(NAME test_components LABELS core SOURCES
    components/LocalizationTest.cpp
    components/ByteCountFormatterTest.cpp
    components/SymbolTableTest.cpp
    components/AppConfigurationTest.cpp
    components/QmlSingletonsTest.cpp)

# The licence text names every library the programs load.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
    add_test(NAME third_party_licences
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/data/text/collect-licenses.py
                     --check ${PROJECT_SOURCE_DIR}/data/text/ThirdPartyLicenses.txt
                     $<TARGET_FILE:pelorin> $<TARGET_FILE:pelorin-window>)
    set_tests_properties(third_party_licences PROPERTIES LABELS core)
endif()
