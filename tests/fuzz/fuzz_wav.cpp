// Any bytes handed to the WAVE reader: no crash and no read outside them.
#include "WaveReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzReadWaveImage(data, size);
    return 0;
}
