#pragma once
// RSA with PKCS#1 v1.5 padding over texts, keys given as Base64 of an X.509 public key
// or a PKCS#8 private key (PEM begin and end lines allowed). Cipher text is Base64.
// Data longer than one block is processed in blocks and the results joined.
#include <QString>
#include <optional>

namespace zq {

// Base64 cipher text of the text's UTF-8 bytes, or nothing (bad key, failure).
std::optional<QString> encryptStringWithRSAPublicKey(const QString& text, const QString& publicKey);
// Recovers what the private key's holder produced (verify-recover, block type 1).
std::optional<QString> decryptStringWithRSAPublicKey(const QString& cipher, const QString& publicKey);
// Decrypts Base64 cipher text made with the matching public key.
std::optional<QString> decryptStringWithRSAPrivateKey(const QString& cipher, const QString& privateKey);

}  // namespace zq
