#include "base/URLString.h"

#include "platform/foundation/ValueText.h"

#include <algorithm>

namespace zq {

namespace {

// Orders UTF-16 code units so that comparing them orders code points: surrogates
// (supplementary characters) move above U+E000..U+FFFF.
char16_t codePointOrderUnit(char16_t u) {
  if (u >= 0xD800 && u <= 0xDFFF) return static_cast<char16_t>(u + 0x2000);
  if (u >= 0xE000) return static_cast<char16_t>(u - 0x800);
  return u;
}

bool codePointLess(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = a[i].unicode();
    const char16_t y = b[i].unicode();
    if (x != y) return codePointOrderUnit(x) < codePointOrderUnit(y);
  }
  return a.size() < b.size();
}

std::optional<QString> build(const QString& path, const QVariantMap& params, bool escape) {
  if (path.isNull()) return std::nullopt;
  // The map is already in UTF-16 order; that equals code-point order unless a key holds
  // characters from both sides of the surrogate range, which the sort below settles.
  QStringList keys = params.keys();
  std::stable_sort(keys.begin(), keys.end(), codePointLess);

  QString out = path;
  out += QLatin1Char('?');
  bool first = true;
  for (const QString& key : keys) {
    if (!first) out += QLatin1Char('&');
    first = false;
    const QString value = canonicalValueText(params.value(key));
    out += key;
    out += QLatin1Char('=');
    out += escape ? percentEscape(value) : value;
  }
  return out;
}

}  // namespace

std::optional<QString> createURLStringWithPath(const QString& path, const QVariantMap& params) {
  return build(path, params, false);
}

std::optional<QString> createEncodeURLStringWithPath(const QString& path, const QVariantMap& params) {
  return build(path, params, true);
}

}  // namespace zq
