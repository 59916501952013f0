#pragma once
// The size that a text needs when laid out with given attributes inside a size limit.
#include "platform/ui/AttributedString.h"

#include <QSizeF>

namespace zq {

// Lays the text out with the view layer's text metrics, the attributes' font, line spacing
// and line-break mode, wrapping at `limit.width()` and keeping the lines that fit in
// `limit.height()`; a dimension of 0 or less is unbounded. Returns the width of the widest
// line and the height of the kept lines.
QSizeF sizeWithAttributes(const QString& text, const ui::TextAttributes& attributes, const QSizeF& limit);

}  // namespace zq
