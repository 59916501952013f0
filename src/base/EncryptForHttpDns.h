#pragma once
// DES of small buffers (host names and their answers): the result may be at most 1024
// bytes, so at most 1023 plain bytes can be encrypted.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

inline constexpr qsizetype kHttpDnsCipherRoom = 1024;

std::optional<QByteArray> encryptDataWithCipher(const QByteArray& data, const QString& key);
std::optional<QByteArray> decryptDataWithCipher(const QByteArray& cipher, const QString& key);

}  // namespace zq
