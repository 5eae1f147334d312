# Who may include whom is drawn by the folders: each library's folders are
# its include directories, so a library reaches its own headers and those of
# what it links, and nothing else of the tree. What the folders cannot draw
# is Qt's: Qt's include root is on the path of everything that uses QtCore,
# so <QtWidgets/QWidget> would be found from the core all the same. A library
# kept to some Qt modules therefore puts a guard folder first on its own
# path, holding an #error stand-in for the global header of every other
# module; each public Qt header includes its module's global header, so the
# error fires whichever header of that module is named. A module that is not
# installed needs no guard: its headers are not found at all.

# tavelin_allow_qt(<target> <Module>...)
# <target>'s own files may include the named Qt modules (Core, Gui, ...) and
# no other.
function(tavelin_allow_qt target)
    list(TRANSFORM ARGN PREPEND Qt OUTPUT_VARIABLE allowed)
    list(JOIN allowed ", " allowed_text)
    set(guard ${CMAKE_BINARY_DIR}/qt-guard/${target})
    file(REMOVE_RECURSE ${guard})
    get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(root IN LISTS qt_dirs)
        # QtGui/qtguiglobal.h, QtConcurrent/qtconcurrent_global.h, ...
        file(GLOB globals RELATIVE ${root} ${root}/Qt*/qt*global.h)
        foreach(g IN LISTS globals)
            cmake_path(GET g PARENT_PATH module)
            if(NOT module IN_LIST allowed)
                file(WRITE ${guard}/${g}
                    "#error \"${target} may use ${allowed_text} only, not ${module}\"\n")
            endif()
        endforeach()
    endforeach()
    target_include_directories(${target} BEFORE PRIVATE ${guard})
endfunction()

# tavelin_check_headers(<target>)
# Compiles each header among <target>'s sources on its own, as part of
# <target> and with its flags: a header that no source of <target> includes
# is still held to the library's bounds, and every header must stand alone.
# The objects are empty, so nothing of them reaches a program. Call it after
# every folder has added its files to <target>.
function(tavelin_check_headers target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.h$")
    set(units)
    foreach(h IN LISTS sources)
        cmake_path(GET h FILENAME name)
        set(unit ${CMAKE_BINARY_DIR}/header-check/${target}/${name}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${name}\"\n")
        list(APPEND units ${unit})
    endforeach()
    set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${units})
endfunction()
