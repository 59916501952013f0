#pragma once
#include "platform/ui/AttributedString.h"

namespace zq {

// `text` with a paragraph style of `lineSpace` points over its whole length.
ui::AttributedString attributedString(const QString& text, qreal lineSpace);

}  // namespace zq
