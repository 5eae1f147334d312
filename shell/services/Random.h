#pragma once
#include <cstdint>
#include <random>

// A source of uniform draws on [0, 1). The product seeds one generator from
// the clock, once per run; tests script the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed) : m_engine(seed) {}
    double next() override;

private:
    std::mt19937_64 m_engine;
};
