# The sound player (QAudioSink); included by shell/CMakeLists.txt.
