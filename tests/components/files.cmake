pelorin_add_gtest(NAME test_components LAYER ui SOURCES
    components/AppConfigurationTest.cpp
    components/AppFontTest.cpp
    components/ByteCountFormatterTest.cpp
    components/LocalizationTest.cpp
    components/PhotoThumbnailImageTest.cpp
    components/QmlSingletonsTest.cpp
    components/SoftShadowTest.cpp
    components/SymbolTableTest.cpp
    components/WindowTitleTest.cpp)
# Roles, names and every way of pressing the shared controls and the screens built on them.
pelorin_add_gtest(NAME test_accessibility LAYER ui SOURCES
    components/AccessibilityTest.cpp)
# Through the real accessibility bus (AT-SPI), in the window under a virtual X server, the way
# a screen reader or a testing tool reaches it: the home and settings screens, a first launch's
# onboarding, the comparison screens reached through the whole flow, the whole stack of presented
# screens climbed with the mouse, the wheel and the keyboard, photo files opened from the command
# line, and the library's folder changed through a desktop portal's chooser. Each skips where
# Xvfb or pyatspi is missing.
find_program(PELORIN_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(PELORIN_SYSTEM_PYTHON)
    foreach(bus_test IN ITEMS accessibility_bus:AccessibilityBusTest onboarding_bus:OnboardingBusTest
                              comparison_bus:ComparisonBusTest stack_bus:StackBusTest
                              library_folder_bus:LibraryFolderBusTest)
        string(REPLACE ":" ";" bus_test "${bus_test}")
        list(GET bus_test 0 test_name)
        list(GET bus_test 1 script)
        add_test(NAME ${test_name}
            COMMAND ${PELORIN_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/${script}.py $<TARGET_FILE:pelorin-window>)
        set_tests_properties(${test_name} PROPERTIES LABELS ui SKIP_RETURN_CODE 77 TIMEOUT 180)
    endforeach()
    # Photo files named on the command line: through `pelorin` itself, which starts the window.
    add_test(NAME opened_files_bus
        COMMAND ${PELORIN_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/OpenedFilesBusTest.py $<TARGET_FILE:pelorin>)
    set_tests_properties(opened_files_bus PROPERTIES LABELS ui SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()

# The licence text names every library the programs load (the shipped build: a sanitizer
# build loads its run-time libraries too, which are never shipped).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND AND NOT PELORIN_SANITIZE)
    add_test(NAME third_party_licences
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/data/text/collect-licenses.py
                     --check ${PROJECT_SOURCE_DIR}/data/text/ThirdPartyLicenses.txt
                     $<TARGET_FILE:pelorin> $<TARGET_FILE:pelorin-window>)
    set_tests_properties(third_party_licences PROPERTIES LABELS ui)
endif()
