#pragma once
#include <QPainter>

namespace art {

// Paints the emblem of `logical` pixels at `scale` times that size, at the
// painter's origin, with no scale set on the painter. Sizes under 48 have
// their own designs, laid on their pixel grid; a 2x copy of one is that
// design drawn finer, so it stays the same picture. Nothing is painted into
// the outermost rows and columns.
void paintEmblem(QPainter& p, int logical, int scale = 1);

} // namespace art
