# Fails when PROGRAM needs Qt Gui, a QML or a Qt Quick library: the engine and the commands built
# on it must stay free of them (`cmake -DPROGRAM=… -P CheckNoQml.cmake`).
execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the dynamic section of ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic}")
foreach(library ${needed})
    if(library MATCHES "Qt6(Gui|Qml|Quick)")
        message(FATAL_ERROR "${PROGRAM} needs ${library}: the engine must not use Qt Gui, QML or Qt Quick")
    endif()
endforeach()
