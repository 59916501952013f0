#pragma once
#include "base/AttributedText.h"

namespace zq {

// `text` with a paragraph style of `lineSpace` points over its whole length.
AttributedText attributedString(const QString& text, qreal lineSpace);

}  // namespace zq
