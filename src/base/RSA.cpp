/*
 * Encrypts and decrypts text with RSA, keeping Base64 at the edges and raw bytes inside. The
 * public functions pick an operation and key kind, run decodes the key and calls the cipher
 * backend, and decryptWith adds the Base64 and UTF-8 steps for both decryptions. A failure at any
 * step ends the chain with nothing, without telling which step it was.
 */
#include "base/RSA.h"

#include "base/CipherBackend.h"
#include "base/TextCodec.h"
#include "base/ZQBase64.h"

#include <QStringList>

namespace zq {

namespace {

using RsaKey = CipherBackend::RsaKey;
using RsaOp = CipherBackend::RsaOp;

// DER bytes of a key text: PEM armour lines dropped, the rest read as Base64.
std::optional<QByteArray> keyDer(const QString& keyText) {
  QString body;
  const QStringList lines = keyText.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    if (line.trimmed().startsWith(QLatin1String("-----"))) continue;
    body += line;
  }
  std::optional<QByteArray> der = ZQBase64::decodeString(body);
  // A key text with nothing between its armour lines gets no further than this, so the backend is
  // not handed an empty key.
  if (!der || der->isEmpty()) return std::nullopt;
  return der;
}

std::optional<QByteArray> run(RsaOp op, RsaKey kind, const QString& keyText, const QByteArray& input) {
  const std::optional<QByteArray> der = keyDer(keyText);
  if (!der) return std::nullopt;
  const CipherBackend* backend = cipherBackend();
  if (!backend) return std::nullopt;
  return backend->rsa(op, kind, *der, input);
}

std::optional<QString> decryptWith(RsaOp op, RsaKey kind, const QString& keyText, const QString& cipher) {
  const std::optional<QByteArray> bytes = ZQBase64::decodeString(cipher);
  if (!bytes) return std::nullopt;
  const std::optional<QByteArray> plain = run(op, kind, keyText, *bytes);
  if (!plain) return std::nullopt;
  // Decryption that succeeds still gives nothing when the plain bytes are not valid UTF-8, so
  // binary payloads cannot pass through here.
  return strictUtf8(*plain);
}

}  // namespace

std::optional<QString> encryptStringWithRSAPublicKey(const QString& text, const QString& publicKey) {
  const std::optional<QByteArray> cipher = run(RsaOp::Encrypt, RsaKey::Public, publicKey, text.toUtf8());
  if (!cipher) return std::nullopt;
  return ZQBase64::stringByEncodingData(*cipher);
}

std::optional<QString> decryptStringWithRSAPublicKey(const QString& cipher, const QString& publicKey) {
  // The public key undoes a private-key operation here, hence VerifyRecover and not Decrypt.
  return decryptWith(RsaOp::VerifyRecover, RsaKey::Public, publicKey, cipher);
}

std::optional<QString> decryptStringWithRSAPrivateKey(const QString& cipher, const QString& privateKey) {
  return decryptWith(RsaOp::Decrypt, RsaKey::Private, privateKey, cipher);
}

}  // namespace zq
