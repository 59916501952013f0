#pragma once
// The protection of chapter texts. The service sends a chapter's text DES-encrypted
// (Base64) together with the text's key wrapped with this client's RSA public key; the
// client unwraps the key with its private key (from the configuration) and decrypts the
// text. Neither the key nor the text is ever logged.
#include <QString>
#include <optional>

namespace zq {

class ZQREncryptHelper {
 public:
  // The version of the key pair the client holds, sent with every source-path request so
  // that the service wraps text keys for it ("reader.textKeyVersion", "1" by default).
  static QString securityVersion();

  struct Decrypted {
    std::optional<QString> text;
    QString failure;  // why it failed (no secret in it); empty on success
  };
  // Unwraps `wrappedKey` and decrypts `cipherText` (Base64). Fails on a key that does not
  // unwrap (another version's, damaged), a key shorter than 8 bytes, Base64 that does not
  // decode, bad padding and bytes that are not UTF-8.
  static Decrypted decryptChapterText(const QByteArray& cipherText, const QString& wrappedKey);
};

}  // namespace zq
