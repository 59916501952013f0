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

bool hasUnitsAboveSurrogates(const QString& key) {
  for (const QChar c : key) {
    if (c.unicode() >= 0xD800) return true;
  }
  return false;
}

void appendPair(QString& out, bool& first, const QString& key, const QVariant& value, bool escape) {
  if (!first) out += QLatin1Char('&');
  first = false;
  out += key;
  out += QLatin1Char('=');
  if (escape) out += percentEscape(canonicalValueText(value));
  else appendCanonicalValueText(out, value);
}

std::optional<QString> build(const QString& path, const QVariantMap& params, bool escape) {
  if (path.isNull()) return std::nullopt;
  QString out;
  out.reserve(path.size() + 1 + params.size() * 24);
  out += path;
  out += QLatin1Char('?');
  // The map is in UTF-16 order, which is code-point order unless keys hold characters at
  // or above the surrogates; only then are the keys sorted again.
  bool first = true;
  bool resort = false;
  for (auto it = params.constBegin(); it != params.constEnd() && !resort; ++it) resort = hasUnitsAboveSurrogates(it.key());
  if (!resort) {
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) appendPair(out, first, it.key(), it.value(), escape);
    return out;
  }
  QStringList keys = params.keys();
  std::stable_sort(keys.begin(), keys.end(), codePointLess);
  for (const QString& key : keys) appendPair(out, first, key, params.value(key), escape);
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
