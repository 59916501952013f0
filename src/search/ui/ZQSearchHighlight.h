#pragma once
// A name with the first occurrence of the typed words (exact, case-sensitive UTF-16
// comparison) in the highlight colour and the rest in the main text colour.
#include "platform/ui/AttributedString.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ui::AttributedString searchHighlightedName(const QString& name, const QString& keyWords,
                                           const QColor& textColor = style::kTextBlack);

}  // namespace zq
