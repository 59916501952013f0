/*
 * Carries texts through DES to a printable form and back. Encryption goes from UTF-8 to cipher
 * bytes to Base64 or hex, and decryption takes the same steps in reverse, stopping with no value
 * when decoding or the cipher fails. The shorter forms only choose the key and the encoding, so a
 * text must be decrypted by the counterpart of the form that encrypted it.
 */
#include "base/DES.h"

#include "base/Encrypt.h"
#include "base/EncryptForHttpDns.h"
#include "base/TextCodec.h"
#include "base/ZQBase64.h"
#include "platform/foundation/Config.h"

namespace zq {

namespace {

// Looked up at each call and not kept here.
QString defaultKey() { return Config::value(QString::fromLatin1(kDefaultDesKeyConfig)); }

}  // namespace

std::optional<QString> encryptUseDES(const QString& text, const QString& key, bool needBase64) {
  const std::optional<QByteArray> cipher = encryptDataWithCipher(text.toUtf8(), key);
  if (!cipher) return std::nullopt;
  return needBase64 ? ZQBase64::stringByEncodingData(*cipher) : convertDataToHexStr(*cipher);
}

std::optional<QString> decryptUseDES(const QString& cipher, const QString& key, bool needBase64) {
  const std::optional<QByteArray> bytes = needBase64 ? ZQBase64::decodeString(cipher) : convertHexStrToData(cipher);
  if (!bytes) return std::nullopt;
  const std::optional<QByteArray> plain = decryptData(*bytes, key);
  if (!plain) return std::nullopt;
  return strictUtf8(*plain);
}

std::optional<QString> encryptWithText(const QString& text) { return encryptUseDES(text, defaultKey(), true); }
std::optional<QString> decryptWithText(const QString& cipher) { return decryptUseDES(cipher, defaultKey(), true); }

std::optional<QString> encryptWithTextKey(const QString& text, const QString& key) {
  return encryptUseDES(text, key, false);
}
std::optional<QString> decryptWithTextKey(const QString& cipher, const QString& key) {
  return decryptUseDES(cipher, key, false);
}

QString convertDataToHexStr(const QByteArray& data) { return QString::fromLatin1(data.toHex()); }

std::optional<QByteArray> convertHexStrToData(const QString& hex) {
  // Not the mirror of convertDataToHexStr here: empty bytes become "", but "" does not turn back
  // into empty bytes.
  if (hex.isEmpty()) return std::nullopt;
  QByteArray out;
  out.reserve(hex.size() / 2 + 1);
  qsizetype i = 0;
  // "abc" gives the bytes 0a and bc. Taking the odd digit first leaves an even number, so hex[i +
  // 1] below stays in range.
  if (hex.size() % 2 != 0) {
    const int v = hexDigitValue(hex[0]);
    if (v < 0) return std::nullopt;
    out.append(static_cast<char>(v));
    i = 1;
  }
  for (; i < hex.size(); i += 2) {
    const int hi = hexDigitValue(hex[i]);
    const int lo = hexDigitValue(hex[i + 1]);
    // Checked before the digits are joined, because a negative value marks a character that is no
    // hex digit.
    if (hi < 0 || lo < 0) return std::nullopt;
    out.append(static_cast<char>(hi << 4 | lo));
  }
  return out;
}

}  // namespace zq
