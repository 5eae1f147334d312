#include "shell/SoundPlayer.h"

// Silent until the real player lands.
struct SoundPlayer::Impl {};

SoundPlayer::SoundPlayer(const AppState&) : d(new Impl) {}
SoundPlayer::~SoundPlayer() { delete d; }
void SoundPlayer::PlaySoundEffect(const QString&) {}
void SoundPlayer::finishPlaying(int) {}
