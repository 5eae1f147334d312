#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// Helpers shared by the drawings of the picture set.
namespace art {

inline const QColor TableColour(255, 255, 128);
inline const QColor SquareColour(192, 255, 192);

enum class Face { Serif, Sans };

// Outline of `text` in one of the loaded faces, its ink box centred on
// `centre`, scaled so that the font's em is `em` units high.
QPainterPath textPath(const QString& text, Face face, QPointF centre, double em);
// The same with the baseline's left end at `origin`.
QPainterPath textPathAt(const QString& text, Face face, QPointF origin, double em);

// The maker's name for the cup's label.
QString companyName();

// Paints `shape` (in logical units) as a checker-dithered shadow: every other
// pixel of the covered area takes `dark`, so the ground shows through between.
// The checker cell is one logical pixel, so 2x pictures look alike.
void ditherShadow(QImage& image, const QPainterPath& shape, int scale, const QColor& dark);

// A painter on `image` with anti-aliasing and the scale applied.
void beginPainter(QPainter& p, QImage& image, int scale);

// Faint grey-green marble, value per logical point; `seed` varies the veins.
QColor marbleAt(double x, double y, unsigned seed);

// A square of marble, `pixels` wide, with a symbol in its middle turned by
// `symbolTurn` degrees clockwise; the face of the die. `symbol` < 0 leaves it
// plain.
QImage dieFace(int pixels, int symbol, unsigned seed, double symbolWeight = 1.0, double symbolTurn = 0);

// Pictures, one function per family.
QImage renderNote(bool ten, QSize size, int scale);
QImage renderCoin(QSize size, int scale);
QImage renderDieFrame(int frame, int scale);
QImage renderDocFace(int symbol, int scale);
QImage renderCup(int pose, int scale);
QImage renderWood(QSize size, int scale);
QImage renderMatSquare(int symbol, int scale);
QImage renderDocMat(int scale);
QImage renderEmblemAt(int logical, int scale);
QImage renderNoDrop(int scale);

} // namespace art
