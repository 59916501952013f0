// The "crypto" module: DES and RSA of the cipher library (OpenSSL), installed as the
// cipher backend of base/ when the first encryption or decryption loads the module.
#include "base/CipherBackend.h"

#include <openssl/crypto.h>
#include <openssl/des.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace zq {

namespace {

constexpr int kDesBlock = 8;

// DES-ECB over the whole blocks of `data`, each replaced where it lies, through the
// library's block routines. They are deprecated in OpenSSL 3 but need
// neither a provider nor the library's initialisation: the EVP route to DES needs the
// legacy provider, its library context and method store, and initialises OpenSSL (its
// configuration file, error strings), which on the path of the first address lookup kept
// about 2 MB more resident than these few routines. The deprecation stays in this function.
QByteArray desEcb(bool encrypt, QByteArray data, const QByteArray& key) {
  char* blocks = data.data();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  DES_cblock keyBlock;
  std::memcpy(keyBlock, key.constData(), kDesBlock);
  DES_key_schedule schedule;
  DES_set_key_unchecked(&keyBlock, &schedule);  // parity bits are not checked, as by EVP
  for (qsizetype at = 0; at + kDesBlock <= data.size(); at += kDesBlock) {
    auto* block = reinterpret_cast<DES_cblock*>(blocks + at);
    DES_ecb_encrypt(block, block, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
  }
  OPENSSL_cleanse(&schedule, sizeof schedule);
  OPENSSL_cleanse(keyBlock, sizeof keyBlock);
#pragma GCC diagnostic pop
  return data;
}

struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxDeleter {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter>;

PkeyPtr readKey(CipherBackend::RsaKey kind, const QByteArray& der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  const long length = static_cast<long>(der.size());
  PkeyPtr key(kind == CipherBackend::RsaKey::Public ? d2i_PUBKEY(nullptr, &p, length)
                                                    : d2i_AutoPrivateKey(nullptr, &p, length));
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
  return key;
}

class OpenSslCipher final : public CipherBackend {
 public:
  std::optional<QByteArray> des(bool encrypt, const QByteArray& input, const QByteArray& key) const override {
    if (key.size() < kDesBlock) return std::nullopt;
    if (encrypt) {  // PKCS#7: 1 to 8 bytes, each holding their count
      const int pad = kDesBlock - int(input.size() % kDesBlock);
      QByteArray padded = input;
      padded.append(pad, char(pad));
      return desEcb(true, std::move(padded), key);
    }
    if (input.isEmpty() || input.size() % kDesBlock != 0) return std::nullopt;
    QByteArray out = desEcb(false, input, key);
    const auto* bytes = reinterpret_cast<const unsigned char*>(out.constData());
    const int pad = bytes[out.size() - 1];
    if (pad < 1 || pad > kDesBlock) return std::nullopt;
    for (qsizetype i = out.size() - pad; i < out.size(); ++i)
      if (bytes[i] != pad) return std::nullopt;
    out.truncate(out.size() - pad);
    return out;
  }

  std::optional<QByteArray> rsa(RsaOp op, RsaKey kind, const QByteArray& keyDer,
                                const QByteArray& input) const override {
    const PkeyPtr key = readKey(kind, keyDer);
    if (!key) return std::nullopt;
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx) return std::nullopt;
    int ok = 0;
    switch (op) {
      case RsaOp::Encrypt: ok = EVP_PKEY_encrypt_init(ctx.get()); break;
      case RsaOp::Decrypt: ok = EVP_PKEY_decrypt_init(ctx.get()); break;
      case RsaOp::VerifyRecover: ok = EVP_PKEY_verify_recover_init(ctx.get()); break;
    }
    if (ok <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) return std::nullopt;

    const qsizetype k = EVP_PKEY_get_size(key.get());
    const qsizetype inBlock = op == RsaOp::Encrypt ? k - 11 : k;
    if (k <= 11) return std::nullopt;
    if (op != RsaOp::Encrypt && input.size() % k != 0) return std::nullopt;

    QByteArray out;
    QByteArray block(k, Qt::Uninitialized);
    for (qsizetype at = 0; at < input.size(); at += inBlock) {
      const qsizetype len = std::min(inBlock, input.size() - at);
      const auto* in = reinterpret_cast<const unsigned char*>(input.constData() + at);
      auto* o = reinterpret_cast<unsigned char*>(block.data());
      size_t outLen = static_cast<size_t>(k);
      switch (op) {
        case RsaOp::Encrypt: ok = EVP_PKEY_encrypt(ctx.get(), o, &outLen, in, static_cast<size_t>(len)); break;
        case RsaOp::Decrypt: ok = EVP_PKEY_decrypt(ctx.get(), o, &outLen, in, static_cast<size_t>(len)); break;
        case RsaOp::VerifyRecover:
          ok = EVP_PKEY_verify_recover(ctx.get(), o, &outLen, in, static_cast<size_t>(len));
          break;
      }
      if (ok <= 0) return std::nullopt;
      out.append(block.constData(), static_cast<qsizetype>(outLen));
    }
    return out;
  }
};

}  // namespace

}  // namespace zq

extern "C" __attribute__((visibility("default"))) void zq_module_crypto_install() {
  zq::installCipherBackend(std::make_unique<zq::OpenSslCipher>());
}
