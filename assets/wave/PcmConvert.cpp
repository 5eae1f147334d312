#include "PcmConvert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

int PcmLayout::bytesPerSample() const
{
    switch (sample) {
    case PcmSample::UInt8:
        return 1;
    case PcmSample::Int16:
        return 2;
    case PcmSample::Int32:
    case PcmSample::Float:
        return 4;
    }
    return 0;
}

bool operator==(const PcmLayout& a, const PcmLayout& b)
{
    return a.sample == b.sample && a.sampleRate == b.sampleRate && a.channels == b.channels;
}

bool nativeLayout(const WaveFormat& format, PcmLayout& out)
{
    switch (format.bitsPerSample) {
    case 8:
        out.sample = PcmSample::UInt8;
        break;
    case 16:
        out.sample = PcmSample::Int16;
        break;
    case 32:
        out.sample = PcmSample::Int32;
        break;
    default:
        return false;
    }
    out.sampleRate = format.sampleRate;
    out.channels = format.channels;
    return true;
}

namespace {

float decode(const char* p, int bits)
{
    const auto b = [p](int i) { return std::uint32_t(std::uint8_t(p[i])); };
    switch (bits) {
    case 8:
        return (float(b(0)) - 128.0f) / 128.0f;
    case 16:
        return float(std::int16_t(std::uint16_t(b(0) | b(1) << 8))) / 32768.0f;
    case 24: {
        const std::uint32_t v = b(0) << 8 | b(1) << 16 | b(2) << 24; // sign lands in bit 31
        return float(double(std::int32_t(v)) / 2147483648.0);
    }
    default:
        return float(double(std::int32_t(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24)) /
                     2147483648.0);
    }
}

void encode(char* p, PcmSample s, float v)
{
    const double x = std::clamp(double(v), -1.0, 1.0);
    switch (s) {
    case PcmSample::UInt8:
        p[0] = char(std::uint8_t(std::lround(std::clamp(128.0 + 128.0 * x, 0.0, 255.0))));
        break;
    case PcmSample::Int16: {
        const auto q = std::uint16_t(std::int16_t(std::lround(std::clamp(32768.0 * x, -32768.0, 32767.0))));
        p[0] = char(q & 0xff);
        p[1] = char(q >> 8);
        break;
    }
    case PcmSample::Int32: {
        const auto q = std::uint32_t(std::int32_t(
            std::llround(std::clamp(2147483648.0 * x, -2147483648.0, 2147483647.0))));
        for (int i = 0; i < 4; ++i)
            p[i] = char((q >> (8 * i)) & 0xff);
        break;
    }
    case PcmSample::Float: {
        const float f = float(x);
        std::uint32_t q;
        std::memcpy(&q, &f, 4);
        for (int i = 0; i < 4; ++i)
            p[i] = char((q >> (8 * i)) & 0xff);
        break;
    }
    }
}

} // namespace

QByteArray convertPcm(const WaveImage& image, const PcmLayout& to)
{
    const WaveFormat& from = image.format;
    const qsizetype inFrames = image.frames();
    if (inFrames == 0 || to.sampleRate <= 0 || to.channels <= 0)
        return {};
    const int inStride = from.bytesPerFrame();
    const int inSample = from.bitsPerSample / 8;

    // Decode once into float frames of the target channel count.
    std::vector<float> frames(std::size_t(inFrames) * std::size_t(to.channels));
    for (qsizetype f = 0; f < inFrames; ++f) {
        const char* p = image.samples.data() + f * inStride;
        float* out = &frames[std::size_t(f) * std::size_t(to.channels)];
        if (to.channels == 1 && from.channels > 1) {
            float sum = 0;
            for (int c = 0; c < from.channels; ++c)
                sum += decode(p + c * inSample, from.bitsPerSample);
            out[0] = sum / float(from.channels);
        } else {
            for (int c = 0; c < to.channels; ++c)
                out[c] = decode(p + (c % from.channels) * inSample, from.bitsPerSample);
        }
    }

    const double step = double(from.sampleRate) / double(to.sampleRate);
    const auto outFrames = qsizetype(std::ceil(double(inFrames) / step));
    const int outSample = to.bytesPerSample();
    QByteArray out(outFrames * to.channels * outSample, Qt::Uninitialized);
    char* w = out.data();
    for (qsizetype f = 0; f < outFrames; ++f) {
        const double pos = double(f) * step;
        const auto i0 = std::min(qsizetype(pos), inFrames - 1);
        const qsizetype i1 = std::min(i0 + 1, inFrames - 1);
        const float frac = float(pos - double(i0));
        for (int c = 0; c < to.channels; ++c) {
            const float a = frames[std::size_t(i0 * to.channels + c)];
            const float b = frames[std::size_t(i1 * to.channels + c)];
            encode(w, to.sample, a + (b - a) * frac);
            w += outSample;
        }
    }
    return out;
}
