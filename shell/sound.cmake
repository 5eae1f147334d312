# The sound player (QAudioSink on its own thread) and the lookup of the
# embedded images; included by shell/CMakeLists.txt.
target_sources(tavelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SoundPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundPlayer.cpp
)
target_sources(tavelin_sounds PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SoundResources.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundResources.cpp
)
