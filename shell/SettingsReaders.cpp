#include "shell/SettingsReaders.h"

#include <charconv>
#include <cmath>
#include <string>

namespace SettingsReaders {

int stashCount(const QString& text)
{
    // Hand-written blanks between digits do not end the number.
    std::string s;
    s.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // Anything outside ASCII ends the number; keep a stopper in its place.
        s.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f');
    }

    const auto digitsFrom = [&s](std::size_t i) {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i;
    };

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    i = digitsFrom(i);
    bool anyDigit = i > start;
    if (i < s.size() && s[i] == '.') {
        const std::size_t end = digitsFrom(i + 1);
        if (anyDigit || end > i + 1) {
            anyDigit = true;
            i = end;
        }
    }
    if (!anyDigit)
        return 0;

    bool exponentNegative = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponentNegative = s[j] == '-';
            ++j;
        }
        const std::size_t end = digitsFrom(j);
        if (end > j)
            i = end;
        else
            exponentNegative = false; // "1e" is the number 1 followed by text
    }

    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + i, value);
    if (ec == std::errc::result_out_of_range)
        value = exponentNegative ? 0.0 : double(MaxStashCount);
    else if (ec != std::errc() || ptr != s.data() + i)
        return 0;
    if (negative || !(value > 0))
        return 0;
    if (value >= MaxStashCount)
        return MaxStashCount;
    return static_cast<int>(value); // cuts a fraction off
}

std::optional<float> position(const QString& text)
{
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    // Beyond what a window coordinate can hold the text is damage, not a
    // place: read it as missing rather than overflow the conversion to pixels.
    if (!ok || !std::isfinite(v) || std::fabs(v) > MaxPositionTwips)
        return std::nullopt;
    return v;
}

std::optional<bool> onOff(const QString& text)
{
    if (text == QLatin1String("True"))
        return true;
    if (text == QLatin1String("False"))
        return false;
    return std::nullopt;
}

QString positionText(float twips)
{
    return QString::number(static_cast<qint64>(std::lround(twips)));
}

QString onOffText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace SettingsReaders
