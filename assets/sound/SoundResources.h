#pragma once
#include <QByteArray>
#include <QString>

// The complete WAVE image stored as a "SOUNDS" resource under `name`, type
// and name both matched without regard to case; a fresh copy at every call.
// Empty when there is no such sound.
QByteArray fetchSoundEffect(const QString& name);
