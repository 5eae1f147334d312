#include "SettingsReaders.h"

#include <cmath>

namespace SettingsReaders {

int stashCount(const QString& text)
{
    qint64 value = 0;
    bool any = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c < u'0' || c > u'9')
            break;
        any = true;
        value = value * 10 + (c.unicode() - u'0');
        if (value > MaxStashCount)
            return MaxStashCount;
    }
    return any ? static_cast<int>(value) : 0;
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
