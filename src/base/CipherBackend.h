#pragma once
// The cipher library's side of DES and RSA (Encrypt.h, RSA.h). It lives in the "crypto"
// module (base/crypto), loaded by the first encryption or decryption, so a launch that
// encrypts nothing before its first frame does not map the cipher library then.
#include <QByteArray>
#include <memory>
#include <optional>

namespace zq {

class CipherBackend {
 public:
  virtual ~CipherBackend() = default;
  // DES-ECB with PKCS#7 padding of `input` under the first 8 bytes of `key`; nothing when
  // the cipher fails (a wrong key or bad padding when decrypting).
  virtual std::optional<QByteArray> des(bool encrypt, const QByteArray& input, const QByteArray& key) const = 0;

  enum class RsaKey { Public, Private };  // a DER X.509 public key or PKCS#8 private key
  enum class RsaOp { Encrypt, Decrypt, VerifyRecover };
  // PKCS#1 v1.5 over `input`: plain blocks of (k − 11) bytes when encrypting, cipher
  // blocks of k bytes otherwise, the results joined. Nothing on a key that is not RSA, an
  // input of the wrong length or a failure.
  virtual std::optional<QByteArray> rsa(RsaOp op, RsaKey kind, const QByteArray& keyDer,
                                        const QByteArray& input) const = 0;
};

// Installed by the crypto module's entry; kept for the process.
void installCipherBackend(std::unique_ptr<CipherBackend> backend);
// The backend, loading the module on first use; null when it cannot be loaded. Any thread.
const CipherBackend* cipherBackend();

}  // namespace zq
