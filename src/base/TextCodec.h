#pragma once
// Small pieces shared by the codecs.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

// UTF-8 read strictly: invalid bytes give nothing instead of replacement characters.
std::optional<QString> strictUtf8(const QByteArray& bytes);

// Value of one hexadecimal digit (either case), or -1.
int hexDigitValue(QChar c);

}  // namespace zq
