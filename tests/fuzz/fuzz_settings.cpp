// Every settings text a hand-edited or damaged store can hold goes through the
// readers: none may crash, overflow or yield a value outside its range.
#include "SettingsReaders.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const int count = SettingsReaders::stashCount(text);
    if (count < 0 || count > SettingsReaders::MaxStashCount)
        std::abort();
    // Totals of counts times denominations stay in range.
    const qint64 total = qint64(count) * 10 + qint64(count) * 5 + count;
    if (total > std::numeric_limits<int>::max())
        std::abort();

    if (const auto pos = SettingsReaders::position(text)) {
        if (!std::isfinite(*pos))
            std::abort();
        // What the program writes reads back as the value written.
        const QString written = SettingsReaders::positionText(*pos);
        const auto back = SettingsReaders::position(written);
        if (!back || std::fabs(*back - std::round(*pos)) > 0.5f)
            std::abort();
    }

    if (const auto on = SettingsReaders::onOff(text)) {
        if (SettingsReaders::onOff(SettingsReaders::onOffText(*on)) != on)
            std::abort();
    }
    return 0;
}
