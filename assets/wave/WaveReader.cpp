#include "WaveReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MinRate = 1000;
constexpr int MaxRate = 384000;
constexpr int MaxChannels = 8;
constexpr std::uint16_t PcmTag = 1;
constexpr std::uint16_t ExtensibleTag = 0xFFFE;

std::uint16_t u16(const char* p)
{
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}

std::uint32_t u32(const char* p)
{
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

bool tagIs(const char* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

struct RawFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

WaveError readFormat(const char* p, std::uint32_t size, RawFormat& f)
{
    if (size < 16)
        return WaveError::BadFormatChunk;
    f.tag = u16(p);
    f.channels = u16(p + 2);
    f.rate = u32(p + 4);
    // p + 8 is the byte rate: derived from the rest, so not trusted.
    f.blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    if (f.tag == ExtensibleTag) {
        // cbSize 22: valid bits, channel mask, then the sub-format GUID,
        // whose first two bytes are the real encoding.
        static const char pcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, char(0x80),
                                             0x00, 0x00, char(0xAA), 0x00, 0x38, char(0x9B), 0x71};
        if (size < 40 || u16(p + 16) < 22)
            return WaveError::BadFormatChunk;
        if (u16(p + 24) != PcmTag || std::memcmp(p + 26, pcmGuidTail, sizeof pcmGuidTail) != 0)
            return WaveError::UnsupportedEncoding;
    } else if (f.tag != PcmTag) {
        return WaveError::UnsupportedEncoding;
    }
    return WaveError::None;
}

WaveError checkFormat(const RawFormat& f)
{
    if (f.channels == 0)
        return WaveError::NoChannels;
    if (f.channels > MaxChannels)
        return WaveError::TooManyChannels;
    if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
        return WaveError::UnsupportedBits;
    if (f.rate < std::uint32_t(MinRate) || f.rate > std::uint32_t(MaxRate))
        return WaveError::AbsurdRate;
    if (f.blockAlign != f.channels * (f.bits / 8))
        return WaveError::BadBlockAlign;
    return WaveError::None;
}

} // namespace

WaveReadResult readWaveImage(QByteArrayView bytes)
{
    const char* base = bytes.data();
    const qint64 size = bytes.size();
    if (size < 8 || !tagIs(base, "RIFF"))
        return {WaveError::NotRiff, {}};
    if (size < 12 || !tagIs(base + 8, "WAVE"))
        return {WaveError::NotWave, {}};
    // Stop at the declared end or at the end of the bytes, whichever comes
    // first: spare bytes after the declared end are not chunks.
    const qint64 end = std::min(size, qint64(8) + qint64(u32(base + 4)));
    if (end < 12)
        return {WaveError::TruncatedChunk, {}};

    bool haveFormat = false, haveData = false;
    RawFormat format;
    const char* data = nullptr;
    std::uint32_t dataSize = 0;
    qint64 pos = 12;
    while (pos < end) {
        if (end - pos < 8)
            return {WaveError::TruncatedChunk, {}};
        const char* header = base + pos;
        const std::uint32_t chunkSize = u32(header + 4);
        const qint64 body = pos + 8;
        if (qint64(chunkSize) > end - body)
            return {WaveError::ChunkPastEnd, {}};
        if (tagIs(header, "fmt ") && !haveFormat) {
            if (const WaveError e = readFormat(base + body, chunkSize, format); e != WaveError::None)
                return {e, {}};
            haveFormat = true;
        } else if (tagIs(header, "data") && !haveData) {
            data = base + body;
            dataSize = chunkSize;
            haveData = true;
        }
        // An odd chunk is followed by a pad byte; a missing pad at the very
        // end is harmless, as the loop ends there anyway.
        pos = body + qint64(chunkSize) + (chunkSize & 1);
    }
    if (!haveFormat)
        return {WaveError::NoFormat, {}};
    if (const WaveError e = checkFormat(format); e != WaveError::None)
        return {e, {}};
    if (!haveData)
        return {WaveError::NoData, {}};

    WaveImage image;
    image.format = {format.channels, int(format.rate), format.bits};
    const qsizetype frameBytes = image.format.bytesPerFrame();
    image.dataBytes = qsizetype(dataSize);
    image.samples = QByteArrayView(data, image.dataBytes - image.dataBytes % frameBytes);
    return {WaveError::None, image};
}

namespace {
volatile unsigned fuzzSink;
}

int fuzzReadWaveImage(const std::uint8_t* data, std::size_t size)
{
    const WaveReadResult r =
        readWaveImage(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!r.ok())
        return 0;
    unsigned sum = 0;
    for (char c : r.image.samples)
        sum += std::uint8_t(c);
    fuzzSink = sum; // keeps the reads from being optimised away
    return 0;
}
