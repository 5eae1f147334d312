# Who may include whom, enforced by include paths rather than by convention.
#
# The sources of several libraries share folders (game/TableState.* is in the
# core, game/FrmGame.* in the UI), so the source root cannot be an include
# path: it would make every header reachable from everywhere. Instead each
# library gets a tree of its own under the build directory that holds links
# to its headers only, at their usual paths ("game/TableState.h"), and
# exports that tree. A library sees its own tree and the trees of what it
# links, nothing else.
#
# Qt's include root is on the path of everything that uses QtCore, so
# <QtWidgets/QWidget> would be found from the core all the same. A library
# limited to some Qt modules therefore puts a guard directory first on its
# own include path, holding an #error stand-in for the global header of
# every other module; each public Qt header includes its module's global
# header, so the error fires whichever header of that module is named.

# tavelin_export_headers(<target>)
# Links every header among <target>'s sources into ${CMAKE_BINARY_DIR}/include/<target>
# and makes that tree <target>'s exported include directory. Call it after
# every directory has added its files to <target>.
function(tavelin_export_headers target)
    set(tree ${CMAKE_BINARY_DIR}/include/${target})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(wanted)
    foreach(s IN LISTS sources)
        if(NOT s MATCHES "\\.h$" OR s MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE abs)
        cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${abs} NORMALIZE in_tree)
        if(NOT in_tree)
            continue() # generated headers are exported by their own target
        endif()
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
        list(APPEND wanted ${rel})
        set(link ${tree}/${rel})
        if(IS_SYMLINK ${link})
            file(READ_SYMLINK ${link} points_to)
            if(points_to STREQUAL abs)
                continue()
            endif()
        endif()
        cmake_path(GET link PARENT_PATH parent)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${abs} ${link} SYMBOLIC)
    endforeach()
    # A header taken off the list must stop being reachable.
    file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
    foreach(rel IN LISTS present)
        if(NOT rel IN_LIST wanted)
            file(REMOVE ${tree}/${rel})
        endif()
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${tree})
    else()
        target_include_directories(${target} PUBLIC ${tree})
    endif()
    set_property(TARGET ${target} PROPERTY TAVELIN_HEADERS ${wanted})
endfunction()

# tavelin_allow_qt(<target> <Module>...)
# <target>'s own files may include the named Qt modules (Core, Gui, ...) and
# no other.
function(tavelin_allow_qt target)
    set(allowed)
    foreach(m IN LISTS ARGN)
        list(APPEND allowed Qt${m})
    endforeach()
    set(guard ${CMAKE_BINARY_DIR}/qt-guard/${target})
    # The include root is the directory of Qt6::Core's that holds QtCore/.
    get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    set(root)
    foreach(d IN LISTS qt_dirs)
        if(EXISTS ${d}/QtCore/qglobal.h)
            set(root ${d})
            break()
        endif()
    endforeach()
    if(NOT root)
        message(FATAL_ERROR "Qt's include root not found among ${qt_dirs}")
    endif()
    list(JOIN allowed ", " allowed_text)
    file(REMOVE_RECURSE ${guard})
    file(GLOB modules LIST_DIRECTORIES true RELATIVE ${root} ${root}/Qt*)
    foreach(m IN LISTS modules)
        if(m IN_LIST allowed OR NOT IS_DIRECTORY ${root}/${m})
            continue()
        endif()
        # qtguiglobal.h, qtconcurrent_global.h, ...
        file(GLOB globals RELATIVE ${root}/${m} ${root}/${m}/qt*global.h)
        foreach(g IN LISTS globals)
            file(WRITE ${guard}/${m}/${g} "#pragma once\n"
                "#error \"${target} may use ${allowed_text} only, not ${m} (see cmake/TavelinBoundaries.cmake)\"\n")
        endforeach()
    endforeach()
    target_include_directories(${target} BEFORE PRIVATE ${guard})
endfunction()

# tavelin_check_headers(<target>)
# Compiles each header exported by <target> on its own, as part of <target>
# and with its flags: a header that no source of <target> includes is still
# held to the library's bounds, and every header must stand alone. The
# objects are empty, so nothing of them reaches a program.
function(tavelin_check_headers target)
    get_target_property(headers ${target} TAVELIN_HEADERS)
    set(dir ${CMAKE_BINARY_DIR}/header-check/${target})
    set(units)
    foreach(h IN LISTS headers)
        string(MAKE_C_IDENTIFIER ${h} id)
        set(unit ${dir}/${id}.cpp)
        set(text "#include \"${h}\"\n")
        if(EXISTS ${unit})
            file(READ ${unit} old)
        else()
            set(old)
        endif()
        if(NOT old STREQUAL text)
            file(WRITE ${unit} ${text})
        endif()
        list(APPEND units ${unit})
    endforeach()
    set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${units})
endfunction()
