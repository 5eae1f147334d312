# The sound player (QAudioSink); included by shell/CMakeLists.txt.
target_sources(tavelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SoundPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundPlayer.cpp
)
