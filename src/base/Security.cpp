/*
 * Text passes through UTF-8 bytes both ways, so non-ASCII characters survive the round trip;
 * callers cannot tell the two decoding failures apart.
 */
#include "base/Security.h"

#include "base/TextCodec.h"
#include "base/ZQBase64.h"

namespace zq {

QString BASE64Encode(const QString& text) { return ZQBase64::stringByEncodingData(text.toUtf8()); }

std::optional<QString> BASE64Decode(const QString& base64) {
  const std::optional<QByteArray> bytes = ZQBase64::decodeString(base64);
  if (!bytes) return std::nullopt;
  return strictUtf8(*bytes);
}

}  // namespace zq
