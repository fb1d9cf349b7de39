# Most of a Pelorin source file's compile time is spent on Qt's and QCoro's headers and
# templates, not on the file itself. Compiling the files of one folder as one unit does that
# work once per folder: a cold build takes about half as long on two cores. Files of one folder
# therefore share their anonymous namespaces and must not define helpers of the same name.
# -DPELORIN_COMPILE_TOGETHER=OFF compiles file by file (quicker to rebuild after a one-file
# change).

option(PELORIN_COMPILE_TOGETHER "Compile the sources of each folder as one unit" ON)

# pelorin_compile_together(<target> [WHOLE_TARGET])
# Groups the target's C++ sources by folder (WHOLE_TARGET: all in one unit, for small test
# programs). Generated sources stay on their own, except the QML byte code, which is one unit.
function(pelorin_compile_together target)
    if(NOT PELORIN_COMPILE_TOGETHER)
        return()
    endif()
    cmake_parse_arguments(C "WHOLE_TARGET" "" "" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(src IN LISTS sources)
        if(NOT src MATCHES "\\.cpp$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
        get_source_file_property(alone ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        if(alone)
            continue()
        endif()
        if(path MATCHES "/\\.rcc/qmlcache/.*_qml\\.cpp$")
            set(group qml_byte_code)
        elseif(NOT path MATCHES "^${PROJECT_SOURCE_DIR}/" OR path MATCHES "^${PROJECT_BINARY_DIR}/")
            continue()
        elseif(C_WHOLE_TARGET)
            set(group ${target})
        else()
            cmake_path(GET path PARENT_PATH folder)
            file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
            string(MAKE_C_IDENTIFIER "${folder}" group)
        endif()
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # Within one unit, a type from one file's anonymous namespace may be a member of another
    # file's type; that is only a warning about units, not a fault.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
