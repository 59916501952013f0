#include "base/Encrypt.h"

#include "base/CipherBackend.h"
#include "base/EncryptForHttpDns.h"

namespace zq {

namespace {

constexpr int kBlock = 8;

// Runs DES-ECB with PKCS#7 over `input`; nothing when the result would exceed `room`.
std::optional<QByteArray> run(bool encrypt, const QByteArray& input, const QString& keyText, qsizetype room) {
  const QByteArray key = keyText.toUtf8();
  if (key.size() < kBlock) return std::nullopt;
  if (!encrypt && (input.isEmpty() || input.size() % kBlock != 0)) return std::nullopt;
  const qsizetype needed = encrypt ? (input.size() / kBlock + 1) * kBlock : input.size();
  if (encrypt && needed > room) return std::nullopt;
  const CipherBackend* backend = cipherBackend();
  if (!backend) return std::nullopt;
  std::optional<QByteArray> out = backend->des(encrypt, input, key.left(kBlock));
  if (!out || out->size() > room) return std::nullopt;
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
