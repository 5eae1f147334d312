#pragma once
// Builds RIFF WAVE images byte by byte, so every chunk, pad byte and spare
// byte lands exactly where the stored images need it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

using Bytes = std::vector<std::uint8_t>;

void putU16(Bytes& b, std::uint16_t v);
void putU32(Bytes& b, std::uint32_t v);
void putTag(Bytes& b, const char (&tag)[5]);

// One chunk: tag, little-endian size, body, and the pad byte that keeps the
// next chunk on an even offset when the body is odd.
Bytes chunk(const char (&tag)[5], const Bytes& body);

// The PCM format chunk; `withExtension` writes the 18-byte variant whose
// extension size is zero.
Bytes formatChunk(int sampleRate, int bitsPerSample, bool withExtension);

// A LIST chunk of the given type ("INFO" or "adtl") around sub-chunks.
Bytes listChunk(const char (&type)[5], const std::vector<Bytes>& items);
// A zero-terminated text sub-chunk ("INAM", "ISFT", ...).
Bytes textItem(const char (&tag)[5], const std::string& text);

struct CuePoint {
    std::uint32_t id;
    std::uint32_t sampleOffset;
};
Bytes cueChunk(const std::vector<CuePoint>& points);
Bytes labelItem(std::uint32_t cueId, const std::string& text);

// "RIFF" size "WAVE" and the chunks, then `spare` bytes past the declared
// end (zeros, as a recorder's sector padding would leave them).
Bytes riffImage(const std::vector<Bytes>& chunks, int spare);

} // namespace soundgen
