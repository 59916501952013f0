#include "base/RSA.h"

#include "base/TextCodec.h"
#include "base/ZQBase64.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <QStringList>
#include <memory>

namespace zq {

namespace {

struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CtxDeleter {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, CtxDeleter>;

// DER bytes of a key text: PEM armour lines dropped, the rest read as Base64.
std::optional<QByteArray> keyDer(const QString& keyText) {
  QString body;
  const QStringList lines = keyText.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    if (line.trimmed().startsWith(QLatin1String("-----"))) continue;
    body += line;
  }
  std::optional<QByteArray> der = ZQBase64::decodeString(body);
  if (!der || der->isEmpty()) return std::nullopt;
  return der;
}

PkeyPtr readPublicKey(const QString& keyText) {
  const std::optional<QByteArray> der = keyDer(keyText);
  if (!der) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(der->constData());
  PkeyPtr key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
  return key;
}

PkeyPtr readPrivateKey(const QString& keyText) {
  const std::optional<QByteArray> der = keyDer(keyText);
  if (!der) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(der->constData());
  PkeyPtr key(d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der->size())));
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
  return key;
}

enum class Op { Encrypt, Decrypt, VerifyRecover };

// Runs `op` over `input` block by block: plain blocks of (k − 11) bytes when encrypting,
// cipher blocks of k bytes otherwise.
std::optional<QByteArray> runBlocks(EVP_PKEY* key, Op op, const QByteArray& input) {
  CtxPtr ctx(EVP_PKEY_CTX_new(key, nullptr));
  if (!ctx) return std::nullopt;
  int ok = 0;
  switch (op) {
    case Op::Encrypt: ok = EVP_PKEY_encrypt_init(ctx.get()); break;
    case Op::Decrypt: ok = EVP_PKEY_decrypt_init(ctx.get()); break;
    case Op::VerifyRecover: ok = EVP_PKEY_verify_recover_init(ctx.get()); break;
  }
  if (ok <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) return std::nullopt;

  const qsizetype k = EVP_PKEY_get_size(key);
  const qsizetype inBlock = op == Op::Encrypt ? k - 11 : k;
  if (k <= 11) return std::nullopt;
  if (op != Op::Encrypt && input.size() % k != 0) return std::nullopt;

  QByteArray out;
  QByteArray block(k, Qt::Uninitialized);
  for (qsizetype at = 0; at < input.size(); at += inBlock) {
    const qsizetype len = std::min(inBlock, input.size() - at);
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData() + at);
    auto* o = reinterpret_cast<unsigned char*>(block.data());
    size_t outLen = static_cast<size_t>(k);
    switch (op) {
      case Op::Encrypt: ok = EVP_PKEY_encrypt(ctx.get(), o, &outLen, in, static_cast<size_t>(len)); break;
      case Op::Decrypt: ok = EVP_PKEY_decrypt(ctx.get(), o, &outLen, in, static_cast<size_t>(len)); break;
      case Op::VerifyRecover:
        ok = EVP_PKEY_verify_recover(ctx.get(), o, &outLen, in, static_cast<size_t>(len));
        break;
    }
    if (ok <= 0) return std::nullopt;
    out.append(block.constData(), static_cast<qsizetype>(outLen));
  }
  return out;
}

std::optional<QString> decryptWith(EVP_PKEY* key, Op op, const QString& cipher) {
  if (!key) return std::nullopt;
  const std::optional<QByteArray> bytes = ZQBase64::decodeString(cipher);
  if (!bytes) return std::nullopt;
  const std::optional<QByteArray> plain = runBlocks(key, op, *bytes);
  if (!plain) return std::nullopt;
  return strictUtf8(*plain);
}

}  // namespace

std::optional<QString> encryptStringWithRSAPublicKey(const QString& text, const QString& publicKey) {
  const PkeyPtr key = readPublicKey(publicKey);
  if (!key) return std::nullopt;
  const std::optional<QByteArray> cipher = runBlocks(key.get(), Op::Encrypt, text.toUtf8());
  if (!cipher) return std::nullopt;
  return ZQBase64::stringByEncodingData(*cipher);
}

std::optional<QString> decryptStringWithRSAPublicKey(const QString& cipher, const QString& publicKey) {
  const PkeyPtr key = readPublicKey(publicKey);
  return decryptWith(key.get(), Op::VerifyRecover, cipher);
}

std::optional<QString> decryptStringWithRSAPrivateKey(const QString& cipher, const QString& privateKey) {
  const PkeyPtr key = readPrivateKey(privateKey);
  return decryptWith(key.get(), Op::Decrypt, cipher);
}

}  // namespace zq
