#include "base/Encrypt.h"

#include "base/EncryptForHttpDns.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>

namespace zq {

namespace {

constexpr int kBlock = 8;

// DES lives in the legacy provider. It is loaded into a library context of our own so
// that the rest of the process keeps OpenSSL's defaults. That context needs nothing else:
// DES-ECB with its padding is the legacy provider's own, and the first fetch builds the
// method table of every provider in the context (with the default one as well it costs
// about twice as much, on the launch path of the first address lookup).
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

// Runs DES-ECB with PKCS#7 over `input`; nothing when the result would exceed `room`.
std::optional<QByteArray> run(bool encrypt, const QByteArray& input, const QString& keyText, qsizetype room) {
  const QByteArray key = keyText.toUtf8();
  if (key.size() < kBlock) return std::nullopt;
  const EVP_CIPHER* cipher = DesCipher::instance().get();
  if (!cipher) return std::nullopt;
  if (!encrypt && (input.isEmpty() || input.size() % kBlock != 0)) return std::nullopt;
  const qsizetype needed = encrypt ? (input.size() / kBlock + 1) * kBlock : input.size();
  if (encrypt && needed > room) return std::nullopt;

  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
  if (EVP_CipherInit_ex2(ctx.get(), cipher, k, nullptr, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

  QByteArray out(needed + kBlock, Qt::Uninitialized);
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1) {
    return std::nullopt;
  }
  out.truncate(written + last);
  if (out.size() > room) return std::nullopt;
  return out;
}

}  // namespace

std::optional<QByteArray> encryptData(const QByteArray& data, const QString& key) {
  return run(true, data, key, data.size() + kBlock);
}

std::optional<QByteArray> decryptData(const QByteArray& cipher, const QString& key) {
  return run(false, cipher, key, cipher.size());
}

std::optional<QByteArray> encryptDataWithCipher(const QByteArray& data, const QString& key) {
  return run(true, data, key, kHttpDnsCipherRoom);
}

std::optional<QByteArray> decryptDataWithCipher(const QByteArray& cipher, const QString& key) {
  return run(false, cipher, key, kHttpDnsCipherRoom);
}

}  // namespace zq
