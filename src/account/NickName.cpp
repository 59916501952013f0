/*
 * Checks a nickname unit by unit and stops at the first one outside the allowed sets; length is
 * not judged.
 */
#include "account/NickName.h"

namespace zq {

bool isValidNickName(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool ascii = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                       u == u'_' || u == u'-';
    if (!ascii && !(u >= 0x4E00 && u <= 0x9FA6)) return false;
  }
  return true;
}

}  // namespace zq
