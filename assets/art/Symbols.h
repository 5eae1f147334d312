#pragma once
#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace art {

// The six symbols in the order of the mat squares.
enum class Symbol { Heart, Spade, Diamond, Club, Crown, Anchor };
constexpr int SymbolCount = 6;

inline Symbol symbolAt(int square) { return static_cast<Symbol>(square); }

// Ink of the symbol: red, black, or the crown's gold.
QColor symbolColour(Symbol s);

// The filled outline of a symbol in a 100 x 100 design box. At weight 1 the
// anchor's ink weighs about as much as the solid symbols'; above 1 its
// strokes thicken a little and its ring opens, to stay legible when small.
QPainterPath symbolPath(Symbol s, double weight = 1.0);

// The crown's design reaches from its tallest ball (y 8) to its band's foot
// (y 80): in a square box it is drawn this many hundredths of the box lower,
// so that its weight, most of it in the band, sits where the suit shapes'
// does.
constexpr double CrownDrop = 5.0;

// Paints the symbol into `box` (kept square and centred), all six in one
// flat style. `weight` thickens outlines and strokes for small renderings;
// 1 suits 60 pixels and more.
void paintSymbol(QPainter& p, Symbol s, const QRectF& box, double weight = 1.0);

// The anchor with its stock spanning `stockHalf` either side of the shank at
// height `stockY`, for the emblem, where the crown covers its middle. A
// weight under 1 thins it in proportion.
QPainterPath anchorPath(double weight, double stockHalf = 23, double stockY = 26);

// Parts of the crown, in the design box, for the emblem.
QPainterPath crownBodyPath();
void paintCrown(QPainter& p, const QRectF& box, double weight = 1.0);

} // namespace art
