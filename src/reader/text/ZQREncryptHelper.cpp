/*
 * Turns a chapter's encrypted text into plain text in two steps: RSA unwraps the text's key, then
 * DES decrypts the text with it. The first step that fails ends the work with a reason, and on
 * success the reason is empty.
 */
#include "reader/text/ZQREncryptHelper.h"

#include "base/DES.h"
#include "base/RSA.h"
#include "platform/foundation/Config.h"

namespace zq {

QString ZQREncryptHelper::securityVersion() {
  return Config::value(QStringLiteral("reader.textKeyVersion"), QStringLiteral("1"));
}

ZQREncryptHelper::Decrypted ZQREncryptHelper::decryptChapterText(const QByteArray& cipherText,
                                                                 const QString& wrappedKey) {
  if (wrappedKey.isEmpty()) return {std::nullopt, QStringLiteral("the text came without its key")};
  const QString privateKey = Config::value(QStringLiteral("reader.textPrivateKey"));
  if (privateKey.isEmpty()) return {std::nullopt, QStringLiteral("no key to read chapter texts with")};
  const std::optional<QString> key = decryptStringWithRSAPrivateKey(wrappedKey, privateKey);
  // The length is counted in UTF-8 bytes, as DES takes an 8-byte key: "1234567" is refused here.
  if (!key || key->toUtf8().size() < 8) return {std::nullopt, QStringLiteral("the text's key does not unwrap")};
  const std::optional<QString> text = decryptUseDES(QString::fromLatin1(cipherText.trimmed()), *key, true);
  if (!text) return {std::nullopt, QStringLiteral("the text does not decrypt")};
  return {text, QString()};
}

}  // namespace zq
