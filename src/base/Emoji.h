#pragma once
#include <QString>

namespace zq {

// True when any user-perceived character of the text is an emoji: a supplementary
// character in U+1D000..U+1F77F, a keycap sequence (second unit U+20E3), or one of the
// symbol ranges and signs (U+2100..U+27FF, ©, ®, ⭐, ...).
bool stringContainsEmoji(const QString& text);

}  // namespace zq
