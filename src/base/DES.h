#pragma once
// DES of texts, with the cipher text as Base64 or lower-case hex. Encryption goes through
// the 1024-byte room of the host-lookup form (plain text up to 1023 UTF-8 bytes);
// decryption takes cipher text of any length (whole chapters).
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

// Configuration key of the built-in default key.
inline constexpr const char* kDefaultDesKeyConfig = "des.defaultKey";

std::optional<QString> encryptUseDES(const QString& text, const QString& key, bool needBase64);
std::optional<QString> decryptUseDES(const QString& cipher, const QString& key, bool needBase64);

// With the default key from the configuration, Base64.
std::optional<QString> encryptWithText(const QString& text);
std::optional<QString> decryptWithText(const QString& cipher);
// With the given key, hex.
std::optional<QString> encryptWithTextKey(const QString& text, const QString& key);
std::optional<QString> decryptWithTextKey(const QString& cipher, const QString& key);

// Two lower-case hex digits a byte; empty bytes give "".
QString convertDataToHexStr(const QByteArray& data);
// Hex digits in pairs (either case); an odd length reads the first digit as a byte of its
// own. Nothing for empty text or a character that is not a hex digit.
std::optional<QByteArray> convertHexStrToData(const QString& hex);

}  // namespace zq
