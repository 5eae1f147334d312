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

# tavelin_harden()
# Debian's hardening for every target of a build without instrumentation:
# the flags `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives on
# Debian 12 but -g and -O2 (tests/packaging compares the two). The stack
# protector, fortified libc calls where the optimiser runs, format checks,
# no __DATE__ or __TIME__, and full RELRO (bindnow); executables are PIE by
# the compiler's default. The sanitizers bring checks of their own and do not
# mix with fortified calls; the fuzzers are built by clang for coverage.
#
# The source and build folders are mapped out of __FILE__ and the debug
# information in every build, so the same commit builds the same bytes
# wherever it is checked out. GCC takes the last matching map first: the
# build folder, often inside the source folder, comes second.
function(tavelin_harden)
    add_compile_options(
        -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
        -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
    if(TAVELIN_SANITIZE OR TAVELIN_TSAN OR TAVELIN_FUZZ)
        return()
    endif()
    add_compile_options(-Wdate-time -fstack-protector-strong -Wformat -Werror=format-security
        # Needs optimisation: a -O0 build would only warn that it is ignored.
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endfunction()
