# The sound player (libpulse's asynchronous API on its own thread) and the
# lookup of the embedded images; included by shell/CMakeLists.txt. libpulse
# is opened at run time, after the first paint: only its headers are used
# here, and the package depends on it by name.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAVELIN_PULSE REQUIRED IMPORTED_TARGET GLOBAL libpulse)
target_sources(tavelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SoundPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundPlayer.cpp
)
target_sources(tavelin_sounds PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SoundResources.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundResources.cpp
)
target_include_directories(tavelin_ui PRIVATE ${TAVELIN_PULSE_INCLUDE_DIRS})
target_compile_options(tavelin_ui PRIVATE ${TAVELIN_PULSE_CFLAGS_OTHER})
target_link_libraries(tavelin_ui PRIVATE ${CMAKE_DL_LIBS})
