#pragma once
// Converts PCM sample data to another sample format, rate or channel count,
// for an output device that refuses an image's own format.

#include "WaveReader.h"

#include <QByteArray>

enum class PcmSample { UInt8, Int16, Int32, Float };

struct PcmLayout {
    PcmSample sample = PcmSample::Int16;
    int sampleRate = 0;
    int channels = 0;
    int bytesPerSample() const;
};

bool operator==(const PcmLayout& a, const PcmLayout& b);

// The layout an image plays in unchanged, where one exists (24-bit samples
// have none and always go through convertPcm).
bool nativeLayout(const WaveFormat& format, PcmLayout& out);

// Resamples linearly, spreads mono over every channel or mixes down to
// mono, and re-encodes. The image must come from readWaveImage.
QByteArray convertPcm(const WaveImage& image, const PcmLayout& to);
