#include "assets/Graphics.h"

#include <QHash>
#include <QPainter>
#include <QSize>

// Placeholder store: plain rectangles of the contract sizes until the
// generated art lands.
struct Graphics::Impl {
    QHash<QString, QPixmap> pictures;
    QPixmap none;
};

namespace {
QSize contractSize(const QString& name)
{
    static const QHash<QString, QSize> sizes{
        {"TenPound", {59, 31}},    {"FivePound", {56, 28}},   {"OnePound", {20, 20}},
        {"Tavelin128", {128, 128}}, {"Tavelin32", {32, 32}},  {"Wood", {400, 400}},
        {"CupStanding", {91, 117}}, {"CupCentre", {89, 137}}, {"CupLeft", {111, 140}},
        {"CupRight", {111, 142}},  {"CupThrow", {118, 150}},  {"DocMat", {200, 37}},
        {"DocTenPound", {84, 44}}, {"DocFivePound", {79, 40}}, {"DocOnePound", {27, 27}},
        {"NoDrop", {15, 15}},
    };
    if (auto it = sizes.find(name); it != sizes.end())
        return *it;
    if (name.startsWith("Anidice("))
        return {92, 105};
    if (name.startsWith("Image1("))
        return {100, 100};
    if (name.startsWith("DocFace("))
        return {32, 32};
    return {};
}
} // namespace

Graphics& Graphics::instance()
{
    static Graphics store;
    return store;
}

Graphics::Graphics() : d(new Impl) {}

const QPixmap& Graphics::picture(const QString& name)
{
    if (auto it = d->pictures.constFind(name); it != d->pictures.constEnd())
        return *it;
    const QSize size = contractSize(name);
    if (size.isEmpty())
        return d->none;
    QPixmap p(size);
    p.fill(QColor(200, 160, 90));
    return *d->pictures.insert(name, p);
}

const QPixmap& Graphics::Anidice(int frame)
{
    return picture(QStringLiteral("Anidice(%1)").arg(frame));
}

QIcon Graphics::windowIcon()
{
    return QIcon(picture("Tavelin32"));
}
