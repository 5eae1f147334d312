#include "RiffWriter.h"

namespace soundgen {

void putU16(Bytes& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v & 0xff));
    b.push_back(std::uint8_t(v >> 8));
}

void putU32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t((v >> (8 * i)) & 0xff));
}

void putTag(Bytes& b, const char (&tag)[5])
{
    // Byte by byte: a four-byte range insert trips GCC 12's bounds checker
    // at -O3 with a false report.
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(tag[i]));
}

Bytes chunk(const char (&tag)[5], const Bytes& body)
{
    Bytes b;
    b.reserve(body.size() + 9);
    putTag(b, tag);
    putU32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2)
        b.push_back(0);
    return b;
}

Bytes formatChunk(int sampleRate, int bitsPerSample, bool withExtension)
{
    const int blockAlign = bitsPerSample / 8;
    Bytes body;
    putU16(body, 1); // PCM
    putU16(body, 1); // mono
    putU32(body, std::uint32_t(sampleRate));
    putU32(body, std::uint32_t(sampleRate * blockAlign));
    putU16(body, std::uint16_t(blockAlign));
    putU16(body, std::uint16_t(bitsPerSample));
    if (withExtension)
        putU16(body, 0);
    return chunk("fmt ", body);
}

Bytes listChunk(const char (&type)[5], const std::vector<Bytes>& items)
{
    Bytes body;
    putTag(body, type);
    for (const Bytes& item : items)
        body.insert(body.end(), item.begin(), item.end());
    return chunk("LIST", body);
}

Bytes textItem(const char (&tag)[5], const std::string& text)
{
    Bytes body(text.begin(), text.end());
    body.push_back(0);
    return chunk(tag, body);
}

Bytes cueChunk(const std::vector<CuePoint>& points)
{
    Bytes body;
    putU32(body, std::uint32_t(points.size()));
    for (const CuePoint& p : points) {
        putU32(body, p.id);
        putU32(body, p.sampleOffset); // play order position
        putTag(body, "data");
        putU32(body, 0); // chunk start
        putU32(body, 0); // block start
        putU32(body, p.sampleOffset);
    }
    return chunk("cue ", body);
}

Bytes labelItem(std::uint32_t cueId, const std::string& text)
{
    Bytes body;
    putU32(body, cueId);
    for (char c : text) // see putTag
        body.push_back(std::uint8_t(c));
    body.push_back(0);
    return chunk("labl", body);
}

Bytes riffImage(const std::vector<Bytes>& chunks, int spare)
{
    Bytes body;
    putTag(body, "WAVE");
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes image = chunk("RIFF", body);
    image.insert(image.end(), std::size_t(spare), std::uint8_t(0));
    return image;
}

} // namespace soundgen
