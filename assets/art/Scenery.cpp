// Wood, the mat squares, the emblem and the small pictures of the
// instructions document.
#include "ArtCommon.h"
#include "Emblem.h"
#include "Noise.h"
#include "Symbols.h"

#include <QPainterPathStroker>
#include <cmath>

namespace art {

namespace {

// A soft hill, centred on `cx` with half-width `w`: where the rings run over
// it they bow into a wave, the figure of the board.
double arch(double x, double cx, double w)
{
    const double t = (x - cx) / w;
    return std::exp(-t * t);
}

} // namespace

QImage renderWood(QSize size, int scale)
{
    QImage image(size * scale, QImage::Format_RGB32);
    const QColor light(238, 208, 150), dark(190, 142, 84);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double Y = (y + 0.5) / scale;
        for (int x = 0; x < image.width(); ++x) {
            const double X = (x + 0.5) / scale;
            // Growth rings, bent gently by slow noise so no two look alike,
            // and bowed into two long waves. The waves sit off the middle,
            // where the buttons cut their faces, so no button shows the same
            // mark.
            const double warp = 34 * fbm(X * 0.0022, Y * 0.006, 0x1b873593U, 4)
                                + 2.5 * fbm(X * 0.02, Y * 0.045, 0xcc9e2d51U, 3);
            const double bow = 44 * arch(X, 80, 60) * arch(Y, 310, 110)
                               + 36 * arch(X, 320, 55) * arch(Y, 80, 100);
            const double ring = (Y + warp + bow) * 0.06;
            const double late = std::pow(0.5 + 0.5 * std::cos(2 * M_PI * ring), 6.0);
            // Fine streaks along the grain: long in x, short in y.
            const double streak = fbm(X * 0.012, Y * 0.85, 0xe6546b64U, 3) - 0.5;
            const double pores = valueNoise(X * 0.35, Y * 1.6, 0x85ebca6bU) - 0.5;
            const double drift = fbm(X * 0.006 + 11, Y * 0.006, 0xc2b2ae35U, 3) - 0.5;
            // A faint curl across the grain: light and shade that shimmer
            // as bands a few pixels wide, bent by the same slow noise.
            const double curl = std::sin(2 * M_PI * (X * 0.03 + 1.2 * fbm(X * 0.008, Y * 0.02, 0x27d4eb2fU, 2)))
                                * (0.5 + fbm(X * 0.004, Y * 0.004, 0x165667b1U, 2));
            double k = 0.14 + 0.34 * late + 0.7 * streak + 0.14 * pores + 0.3 * drift - 0.025 * curl;
            if (scale > 1) {
                // What one logical pixel cannot hold: the open pores of the
                // late wood as short dark flecks along the grain, and hair-fine
                // grain lines. Both average out over a logical pixel, so the
                // double-density board is the same board, only sharper.
                const double fleck = valueNoise(X * 0.9, Y * 4.0, 0x9e3779b1U) - 0.5;
                const double hair = valueNoise(X * 0.05, Y * 3.1, 0x7f4a7c15U) - 0.5;
                k += (0.16 + 0.3 * late) * fleck + 0.12 * hair;
            }
            k = std::clamp(k, 0.0, 1.0);
            auto mix = [k](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * k)); };
            line[x] = qRgb(mix(light.red(), dark.red()), mix(light.green(), dark.green()),
                           mix(light.blue(), dark.blue()));
        }
    }
    return image;
}

QImage renderMatSquare(int symbol, int scale)
{
    QImage image(QSize(100, 100) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(SquareColour);
    QPainter p;
    beginPainter(p, image, scale);
    const Symbol s = symbolAt(symbol);
    const QRectF box(8, 8, 84, 84);
    // A soft print shadow under the symbol lifts it off the square; the
    // table's light comes from the upper right, so it falls lower left.
    const QPointF drop(0, s == Symbol::Crown ? CrownDrop * box.height() / 100 : 0.0);
    p.save();
    p.translate(box.topLeft() + drop + QPointF(-1.6, 2.0));
    p.scale(box.width() / 100, box.height() / 100);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 190, 120, 110));
    QPainterPath print = symbolPath(s);
    if (s == Symbol::Crown) {
        // The crown's outline reaches past its shape: so does its shadow.
        QPainterPathStroker rim;
        rim.setWidth(3.2);
        rim.setJoinStyle(Qt::RoundJoin);
        print = print.united(rim.createStroke(print));
    }
    p.drawPath(print);
    p.restore();
    paintSymbol(p, s, box);
    // A gloss on every symbol, the one light of the table on each.
    {
        p.save();
        p.translate(box.topLeft() + drop);
        p.scale(box.width() / 100, box.height() / 100);
        p.setClipPath(symbolPath(s));
        QLinearGradient gloss(100, 0, 40, 100);
        gloss.setColorAt(0, QColor(255, 255, 255, 80));
        gloss.setColorAt(0.45, QColor(255, 255, 255, 0));
        gloss.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(0, 0, 100, 100), gloss);
        p.restore();
    }
    p.end();
    return image;
}

QImage renderDocMat(int scale)
{
    QImage image(QSize(200, 37) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(36, 132, 56));
    QPainter p;
    beginPainter(p, image, scale);
    for (int i = 0; i < 6; ++i) {
        const QRectF cell(2 + i * 33, 2, 31, 33);
        p.fillRect(cell, SquareColour);
        p.setPen(QPen(QColor(110, 190, 110), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
        paintSymbol(p, symbolAt(i), QRectF(cell.center() - QPointF(13, 13), QSizeF(26, 26)), 1.7);
    }
    p.end();
    return image;
}

QImage renderEmblemAt(int logical, int scale)
{
    const int pixels = logical * scale;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintEmblem(p, logical, scale);
    p.end();
    return image;
}

QImage renderNoDrop(int scale)
{
    QImage image(QSize(15, 15) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p;
    beginPainter(p, image, scale);
    QPainterPath sign;
    sign.addEllipse(QPointF(7.5, 7.5), 5.2, 5.2);
    const double d = 5.2 / std::sqrt(2.0);
    sign.moveTo(7.5 - d, 7.5 - d);
    sign.lineTo(7.5 + d, 7.5 + d);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(sign);
    p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(sign);
    p.end();
    return image;
}

} // namespace art
