#pragma once
// Base64 of a text's UTF-8 bytes and back.
#include <QString>
#include <optional>

namespace zq {

QString BASE64Encode(const QString& text);
// Nothing when the text is not Base64 or its bytes are not UTF-8.
std::optional<QString> BASE64Decode(const QString& base64);

}  // namespace zq
