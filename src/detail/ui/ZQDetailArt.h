#pragma once
// The pictures of the book and programme detail screens and their chapter rows (tools
// row, chapter marks, the choosers' marks, the order bar), drawn in the "detail" table
// after the shared ones. Registering is idempotent.
#include "platform/ui/Image.h"

#include <QColor>

namespace zq {
void registerDetailArt();
// The small triangle in the top left corner that marks a chooser's selected range (also
// the download range chooser's).
ui::Image::Painter chooserCornerMark(const QColor& color);
}  // namespace zq
