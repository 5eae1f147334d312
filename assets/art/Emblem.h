#pragma once
#include <QPainter>

namespace art {

// Paints the emblem of `logical` pixels at `scale` times that size, at the
// painter's origin, with no scale set on the painter. The drawing is chosen
// by the device pixels: under 48 there are designs of their own, laid on
// their pixel grid, and from 48 up the full drawing, so a 32-pixel emblem at
// 2x is the 64-pixel one. Nothing is painted into the outermost rows and
// columns.
void paintEmblem(QPainter& p, int logical, int scale = 1);

} // namespace art
