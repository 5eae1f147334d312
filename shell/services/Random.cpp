#include "Random.h"

#include <chrono>

ClockSeededRandom::ClockSeededRandom()
    : m_engine(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

double ClockSeededRandom::next()
{
    // 53 random bits: every double in [0, 1) at equal spacing, never 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}
