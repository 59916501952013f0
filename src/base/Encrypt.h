#pragma once
// DES (ECB, PKCS#7 padding) of bytes with a key text whose first 8 UTF-8 bytes are the key.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

// Bytes of any length; nothing when the key is shorter than 8 bytes or the cipher fails.
std::optional<QByteArray> encryptData(const QByteArray& data, const QString& key);
// Nothing on a wrong key, a length that is not a multiple of 8 or bad padding.
std::optional<QByteArray> decryptData(const QByteArray& cipher, const QString& key);

}  // namespace zq
