#pragma once
// A name with the first occurrence of the typed words (exact, case-sensitive UTF-16
// comparison) in the highlight colour and the rest in the main text colour.
#include "platform/ui/AttributedString.h"

namespace zq {

inline const QColor kSearchHighlightColor(243, 156, 17);

ui::AttributedString searchHighlightedName(const QString& name, const QString& keyWords,
                                           const QColor& textColor = QColor(31, 31, 31));

}  // namespace zq
