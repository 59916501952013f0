#pragma once
// The file host's signing side for tests: a throw-away RSA key pair made for the tests
// only (the app verifies with the public half, configured per test), and the signature
// form the host uses: the MD5 hex digest of the text, padded as block type 1 and raised
// with the private key, in Base64.
#include "base/MD5.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace zq::test {

inline const char* kHotPatchTestPublicKey = "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC7Tzh7UZlwTe23RhYAKwuFxP07IbWKLcJ8AZvHlO8UylWBE5q3u6thXTWDaMy0U1QfFl3mLUaIuiomPbIHduHUl5crocMY1/kwcMjXGFNMUDRU77L/9hKeS1nj+BdTeBkwoaNsr7UWDLczpalbkIPRpjIFknwh0uBFArzSlEVULQIDAQAB";
inline const char* kHotPatchTestPrivateKey = "MIICdwIBADANBgkqhkiG9w0BAQEFAASCAmEwggJdAgEAAoGBALtPOHtRmXBN7bdGFgArC4XE/TshtYotwnwBm8eU7xTKVYETmre7q2FdNYNozLRTVB8WXeYtRoi6KiY9sgd24dSXlyuhwxjX+TBwyNcYU0xQNFTvsv/2Ep5LWeP4F1N4GTCho2yvtRYMtzOlqVuQg9GmMgWSfCHS4EUCvNKURVQtAgMBAAECgYEAp/XW0QYP0BuhERoAum/e6joFVVPZ5Sk5X1dV6DbN2FfDKnZ4406e1DTvuoFsJjsekK3Oz4tD13EQQLBMBtN8lkk/eNQ8VzLxGidYkotlGyisF9nICwR/yv63y+EjUq3fkOUJx3uC0bhIZ/dKbTHiXFHv6YeIuQX2vS4f3h/ekcECQQD2u6K+CJ41Lk+d6ih3ACjyt2fqu6mQOzHAbrlG4G2ji203sui2pDOdXXy36HVEOSCYnnJwE/jMh5Hn6Te/k/B9AkEAwlg4tN5CRR2h3J7ExvR8CUya0Zb6wjuQ8w3dlE5QJYIQSgcLH1D54ApC0N7LQx1+y17BAwYYgM3kuybFo+VxcQJBAItxql16Y2es/8RA5ZOz3HCopStt2jwwqEKYkU/0YSKQFy7mh01J6f3jKyyJTVU8cCaxTf3326JEcHrAPQiiJMUCQFJru9DpGc3aHVVFeEqwURJYjKgqkbpiLL0Huls1Q0RE/seGaS8k1nQvpdqTQjz6e1Wgn9a6dRXbPBArB1LU8eECQF/ivuj84DADt0tRm1rWA7Vo7AN2r0g5V+F4zzOql+DDdH3jjhZxxgXLaLohg5aK7nmtgfuVWYsPX/jIwH0PIQM=";

inline QString hotPatchSign(const QString& text) {
  const QByteArray der = QByteArray::fromBase64(kHotPatchTestPrivateKey);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &p, der.size());
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  const QByteArray digest = MD5DigestToNSString(text).toUtf8();
  QByteArray out(EVP_PKEY_get_size(key), 0);
  size_t outLen = size_t(out.size());
  const bool ok = EVP_PKEY_sign_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                  EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char*>(out.data()), &outLen,
                                reinterpret_cast<const unsigned char*>(digest.constData()), size_t(digest.size())) == 1;
  EVP_PKEY_CTX_free(ctx);
  EVP_PKEY_free(key);
  return ok ? QString::fromLatin1(out.left(qsizetype(outLen)).toBase64()) : QString();
}

// A "version.js" for the content, signed as the host signs it. The canonical text is built
// here independently of the app: the entries present, one per line, "conditions" written by
// Qt's indented JSON writer.
struct PatchInfo {
  int version = 1;
  double grayValue = 0;
  std::optional<QJsonArray> conditions;
  bool breakInfoSignature = false;
  bool breakContentSignature = false;

  explicit PatchInfo(int v) : version(v) {}
  PatchInfo& gray(double g) { grayValue = g; return *this; }
  PatchInfo& when(const QJsonArray& c) { conditions = c; return *this; }
  PatchInfo& badInfoSignature() { breakInfoSignature = true; return *this; }
  PatchInfo& badContentSignature() { breakContentSignature = true; return *this; }
};

inline QByteArray hotPatchInfoFile(const PatchInfo& p, const QString& content) {
  QJsonObject info{{"version", p.version}};
  QStringList entries;
  if (p.conditions) {
    info.insert("conditions", *p.conditions);
    entries << "\n\"conditions\":" + QString::fromUtf8(QJsonDocument(*p.conditions).toJson(QJsonDocument::Indented));
  }
  if (p.grayValue != 0) {
    info.insert("grayValue", p.grayValue);
    entries << "\n\"grayValue\":" + QString::number(p.grayValue);
  }
  if (p.version != 0) entries << "\n\"version\":" + QString::number(p.version);
  const QString canonical = "{" + entries.join(",") + "\n}";
  QJsonObject file{{"info", info},
                   {"infoSC", hotPatchSign(p.breakInfoSignature ? canonical + " " : canonical)},
                   {"contentSC", hotPatchSign(p.breakContentSignature ? content + " " : content)}};
  return QJsonDocument(file).toJson();
}

}  // namespace zq::test
