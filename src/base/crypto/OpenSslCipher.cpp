// The "crypto" module: DES and RSA of the cipher library (OpenSSL), installed as the
// cipher backend of base/ when the first encryption or decryption loads the module.
#include "base/CipherBackend.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

namespace zq {

namespace {

constexpr int kDesBlock = 8;

// DES lives in the legacy provider. It is loaded into a library context of our own so
// that the rest of the process keeps OpenSSL's defaults. That context needs nothing else:
// DES-ECB with its padding is the legacy provider's own, and the first fetch builds the
// method table of every provider in the context (with the default one as well it costs
// about twice as much, on the path of the first address lookup).
class DesCipher {
 public:
  static const DesCipher& instance() {
    static const DesCipher cipher;
    return cipher;
  }
  const EVP_CIPHER* get() const { return m_cipher; }

 private:
  DesCipher() {
    m_ctx = OSSL_LIB_CTX_new();
    if (!m_ctx) return;
    m_legacy = OSSL_PROVIDER_load(m_ctx, "legacy");
    if (m_legacy) m_cipher = EVP_CIPHER_fetch(m_ctx, "DES-ECB", nullptr);
  }
  ~DesCipher() {
    EVP_CIPHER_free(m_cipher);
    if (m_legacy) OSSL_PROVIDER_unload(m_legacy);
    OSSL_LIB_CTX_free(m_ctx);
  }
  OSSL_LIB_CTX* m_ctx = nullptr;
  OSSL_PROVIDER* m_legacy = nullptr;
  EVP_CIPHER* m_cipher = nullptr;
};

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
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
    const EVP_CIPHER* cipher = DesCipher::instance().get();
    if (!cipher || key.size() < kDesBlock) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    if (EVP_CipherInit_ex2(ctx.get(), cipher, k, nullptr, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    QByteArray out(input.size() + 2 * kDesBlock, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1) {
      return std::nullopt;
    }
    out.truncate(written + last);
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
