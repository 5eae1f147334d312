#pragma once
// Reads a RIFF WAVE image held in memory: walks the chunks by their sizes,
// honours pad bytes, skips what it does not know, and takes only the format
// and the sample data. Anything malformed is refused with a reason; nothing
// is read outside the bytes given.

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

struct WaveFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0; // 8 is unsigned; 16, 24 and 32 are signed
    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
};

enum class WaveError {
    None,
    NotRiff,             // no "RIFF" header
    NotWave,             // a RIFF file of another form
    TruncatedChunk,      // a chunk header cut off by the end
    ChunkPastEnd,        // a chunk whose size runs past the end
    BadFormatChunk,      // a format chunk too short for what it says it holds
    UnsupportedEncoding, // compressed or floating-point samples
    NoChannels,
    TooManyChannels,
    UnsupportedBits,
    AbsurdRate,
    BadBlockAlign,       // the frame size does not match channels and bits
    NoFormat,
    NoData,
};

struct WaveImage {
    WaveFormat format;
    // The sample data, whole frames only, pointing into the bytes read.
    QByteArrayView samples;
    // The size the data chunk declares (may end in half a frame).
    qsizetype dataBytes = 0;
    qsizetype frames() const { return samples.size() / format.bytesPerFrame(); }
    qint64 durationUs() const { return qint64(frames()) * 1'000'000 / format.sampleRate; }
};

struct WaveReadResult {
    WaveError error = WaveError::None;
    WaveImage image; // meaningful only when error is None
    bool ok() const { return error == WaveError::None; }
};

WaveReadResult readWaveImage(QByteArrayView bytes);

// Entry point for fuzzers: reads the bytes and touches every sample byte
// the reader hands out, so a view past the end is caught by the sanitizer.
int fuzzReadWaveImage(const std::uint8_t* data, std::size_t size);
