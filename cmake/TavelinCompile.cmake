# tavelin_compile_options(<target> [PLAIN])
# Warnings for every target of the project, and the instrumentation the build
# asks for (TAVELIN_SANITIZE, TAVELIN_TSAN, TAVELIN_FUZZ) for all but PLAIN ones. The art
# and sound generators are PLAIN: they run at build time, and what they make
# is checked by the tests, not by a sanitizer watching them make it.
# A library passes the sanitizers' run-time libraries on to whatever links it.
function(tavelin_compile_options target)
    cmake_parse_arguments(C "PLAIN" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TAVELIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(C_PLAIN)
        return()
    endif()

    set(compile)
    set(link)
    if(TAVELIN_SANITIZE)
        list(APPEND compile -fsanitize=address,undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined)
        list(APPEND link -fsanitize=address,undefined)
    endif()
    if(TAVELIN_TSAN)
        list(APPEND compile -fsanitize=thread -fno-omit-frame-pointer)
        list(APPEND link -fsanitize=thread)
    endif()
    if(TAVELIN_FUZZ)
        # Coverage feedback from the libraries under test, not only the targets.
        list(APPEND compile -fsanitize=fuzzer-no-link)
    endif()
    target_compile_options(${target} PRIVATE ${compile})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE ${link})
    else()
        target_link_options(${target} INTERFACE ${link})
    endif()
endfunction()
