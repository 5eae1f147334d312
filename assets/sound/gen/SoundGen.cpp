// Writes the eight sound effects as RIFF WAVE images, plus the resource
// collection that embeds them, into the directory given as the argument.
// Run at build time; the output is the same bytes on every run.

#include "Recipes.h"
#include "RiffWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using namespace soundgen;

namespace {

// The shape every stored image must have. The irregularities are part of
// it: the player must take every one of them.
struct Layout {
    const char* name;
    int rate;
    int bits;
    std::size_t dataBytes;
    std::size_t imageBytes;
    std::function<Signal(double, std::size_t)> make;
};

std::vector<Bytes> plainChunks(const Layout& l, const Bytes& samples, bool extendedFormat)
{
    return {formatChunk(l.rate, l.bits, extendedFormat), chunk("data", samples)};
}

const char* const Software = "Tavelin sound synthesiser";

// Chunks after the samples, as an editor that marks regions leaves them.
std::vector<Bytes> applauseChunks(const Layout& l, const Bytes& samples)
{
    auto c = plainChunks(l, samples, false);
    const auto frames = std::uint32_t(l.dataBytes / std::size_t(l.bits / 8));
    c.push_back(listChunk("INFO", {textItem("INAM", "Applause"), textItem("ISFT", Software),
                                   textItem("ICMT", "A hall of ninety people clapping a win: the claps swell, then they die away")}));
    c.push_back(cueChunk({{1, std::uint32_t(frames / 4)}, {2, std::uint32_t(frames * 2 / 3)}}));
    c.push_back(listChunk("adtl", {labelItem(1, "Swell"), labelItem(2, "Fade")}));
    return c;
}

std::vector<Bytes> laughChunks(const Layout& l, const Bytes& samples)
{
    auto c = plainChunks(l, samples, false);
    c.push_back(listChunk("INFO", {textItem("INAM", "Laughter"), textItem("ISFT", Software)}));
    return c;
}

bool writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const Layout layouts[] = {
        {"APPLAUSE", 22050, 16, 165824, 166128, makeApplause},
        {"DOORSHUT", 22050, 8, 9344, 9388, makeDoorShut},
        {"ELEVATOR", 22050, 16, 38032, 38076, makeElevator},
        {"PEOPLELAUGH", 8000, 8, 52402, 52512, makePeopleLaugh},
        {"ROLLDICE", 11025, 8, 7162, 7208, makeRollDice},
        {"ROLLDICEEND", 11025, 8, 1099, 1144, makeRollDiceEnd},
        {"RULEBRITANNIA", 16000, 8, 69820, 69872, makeRuleBritannia},
        {"SHAKEDICE", 22050, 8, 86898, 86944, makeShakeDice},
    };

    std::string qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/SOUNDS\">\n";
    for (const Layout& l : layouts) {
        const std::size_t frames = l.dataBytes / std::size_t(l.bits / 8);
        const Signal signal = l.make(double(l.rate), frames);
        const std::string name = l.name;
        // Each image dithers with its own noise, seeded from its name.
        std::uint64_t seed = 0xcbf29ce484222325ull;
        for (char c : name)
            seed = (seed ^ std::uint8_t(c)) * 0x100000001b3ull;
        const Bytes samples =
            l.bits == 8 ? toUnsigned8(signal, double(l.rate), seed) : toSigned16(signal);

        // The stored samples, rounding and dither included, must stay under
        // the true-peak ceiling: refuse to write a sound that would clip in a
        // resampling sound server.
        Signal stored;
        if (l.bits == 8)
            for (std::uint8_t b : samples)
                stored.push_back(float((int(b) - 128) / 128.0));
        else
            for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
                stored.push_back(float(std::int16_t(std::uint16_t(samples[i] | samples[i + 1] << 8)) / 32768.0));
        if (const double peak = truePeak(stored, 8); peak > PeakLevel) {
            std::fprintf(stderr, "%s: true peak %.2f dBTP, over the ceiling\n", l.name,
                         20 * std::log10(peak));
            return 1;
        }

        std::vector<Bytes> chunks;
        if (name == "APPLAUSE")
            chunks = applauseChunks(l, samples);
        else if (name == "PEOPLELAUGH")
            chunks = laughChunks(l, samples);
        else
            chunks = plainChunks(l, samples, name == "RULEBRITANNIA");
        std::size_t declared = 12;
        for (const Bytes& c : chunks)
            declared += c.size();
        // Whatever the chunks leave of the stored size is spare bytes past
        // the declared end; only five images have them, two to six each.
        const bool hasSpare = name != "DOORSHUT" && name != "ELEVATOR" && name != "ROLLDICEEND";
        const long spare = long(l.imageBytes) - long(declared);
        if (samples.size() != l.dataBytes || (hasSpare ? spare < 2 || spare > 6 : spare != 0)) {
            std::fprintf(stderr, "%s: %zu sample bytes, %zu declared, %ld spare: layout is off\n",
                         l.name, samples.size(), declared, spare);
            return 1;
        }
        const Bytes image = riffImage(chunks, int(spare));
        if (image.size() != l.imageBytes) {
            std::fprintf(stderr, "%s: image is %zu bytes, not %zu\n", l.name, image.size(),
                         l.imageBytes);
            return 1;
        }
        if (!writeFile(dir + "/" + name + ".wav", image)) {
            std::fprintf(stderr, "%s: cannot write into %s\n", l.name, dir.c_str());
            return 1;
        }
        qrc += "    <file alias=\"" + name + "\">" + name + ".wav</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    if (!writeFile(dir + "/sounds.qrc", Bytes(qrc.begin(), qrc.end()))) {
        std::fprintf(stderr, "cannot write the resource collection into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
