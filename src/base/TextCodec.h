#pragma once
// Strict UTF-8 reading shared by the codecs: invalid bytes give nothing instead of
// replacement characters.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

std::optional<QString> strictUtf8(const QByteArray& bytes);

}  // namespace zq
