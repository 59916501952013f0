#pragma once
// The nickname rule of the account forms (registration, the profile's nickname editor).
#include <QString>

namespace zq {

// True when every UTF-16 unit is an ASCII letter or digit, "_", "-", or lies in
// U+4E00..U+9FA6; the empty text passes. Each half of a surrogate pair fails.
bool isValidNickName(const QString& text);

}  // namespace zq
