// The base codecs beside their bare floor: the same work done directly with Qt or OpenSSL.
// Compare each *_Ours with its *_Floor in one run.
#include "base/Encrypt.h"
#include "base/MD5.h"
#include "base/URLString.h"
#include "base/ZQBase64.h"
#include "platform/foundation/ValueText.h"

#include <QCryptographicHash>
#include <cstdio>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {

// Times five codec jobs, each as a pair of benchmarks fed the same input, and holds the check that
// both sides of a pair agree. Inputs are built before each timed loop, so the loop holds only the
// codec call. The DES floor keeps its OpenSSL objects in a class built once per run. codecsAgree
// lies outside the unnamed namespace because main, in another source file, must link to it and
// calls it before any timing.
QByteArray payload(qsizetype size) {
  QByteArray data(size, Qt::Uninitialized);
  // 131 is odd, so any 256 bytes in a row hold every value once: the first three are 7, 138 and 13
  // (269 & 0xFF). The data is the same on every call, which lets codecsAgree check exactly what
  // the benchmarks time.
  for (qsizetype i = 0; i < size; ++i) data[i] = static_cast<char>((i * 131 + 7) & 0xFF);
  return data;
}

// A signing string of typical size.
const QString kSignText = QStringLiteral("/zzharu/book/GetBookDetail.action?bookId=12345&imei=QUJDREVGRzEyMzQ1Ng==&nwt=1&q=a1b2c3&token=abcdef0123456789salt");

void BM_MD5_Ours(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zq::MD5DigestToNSString(kSignText));
}
// The UTF-8 conversion and the hex text are part of the timed work, because the other side also
// starts from a QString and ends in one.
QString floorMd5(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
void BM_MD5_Floor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(floorMd5(kSignText));
}

void BM_Base64Encode_Ours(benchmark::State& state) {
  const QByteArray data = payload(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ZQBase64::encodeData(data));
  // Counts raw bytes here, while the decode pair counts Base64 characters: 65,536 bytes become
  // 87,384 characters. Throughput can be compared within a pair, not between encoding and
  // decoding.
  state.SetBytesProcessed(state.iterations() * data.size());
}
void BM_Base64Encode_Floor(benchmark::State& state) {
  const QByteArray data = payload(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(data.toBase64());
  state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_Base64Decode_Ours(benchmark::State& state) {
  const QByteArray text = payload(state.range(0)).toBase64();
  for (auto _ : state) benchmark::DoNotOptimize(ZQBase64::decodeData(text));
  state.SetBytesProcessed(state.iterations() * text.size());
}
void BM_Base64Decode_Floor(benchmark::State& state) {
  const QByteArray text = payload(state.range(0)).toBase64();
  for (auto _ : state) {
    // With this flag Qt stops at the first illegal character; by default it would skip such
    // characters and go on decoding.
    benchmark::DoNotOptimize(QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors));
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}

// Eight ASCII characters give eight UTF-8 bytes, the DES key length. OpenSSL gets only a pointer
// to the key and reads that many bytes, so a shorter text here would be read past its end.
const QString kKey = QStringLiteral("12345678");

void BM_DesDecrypt_Ours(benchmark::State& state) {
  // Encrypted once, outside the loop, so only decryption is timed. The floor gets its ciphertext
  // from the same call.
  const QByteArray cipher = *zq::encryptData(payload(state.range(0)), kKey);
  for (auto _ : state) benchmark::DoNotOptimize(zq::decryptData(cipher, kKey));
  state.SetBytesProcessed(state.iterations() * cipher.size());
}
// DES-ECB decryption straight through OpenSSL, the legacy provider loaded in a context of
// its own (as ours does), the cipher fetched once.
class DesFloor {
 public:
  // The context must come first, since both providers and the cipher are created inside it. The
  // default provider is loaded by name because OpenSSL no longer loads it by itself once another
  // provider has been loaded explicitly.
  DesFloor()
      : m_ctx(OSSL_LIB_CTX_new()),
        m_legacy(OSSL_PROVIDER_load(m_ctx, "legacy")),
        m_base(OSSL_PROVIDER_load(m_ctx, "default")),
        m_des(EVP_CIPHER_fetch(m_ctx, "DES-ECB", nullptr)) {}
  ~DesFloor() {
    // Released in the reverse order of creation: the context goes last, as everything else belongs
    // to it.
    EVP_CIPHER_free(m_des);
    OSSL_PROVIDER_unload(m_base);
    OSSL_PROVIDER_unload(m_legacy);
    OSSL_LIB_CTX_free(m_ctx);
  }
  // Each call makes its own cipher context, so no state passes from one message to the next and
  // the method can be const.
  QByteArray decrypt(const QByteArray& cipher) const {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    // The 0 selects decryption; there is no IV because ECB uses none.
    EVP_CipherInit_ex2(c, m_des, reinterpret_cast<const unsigned char*>(m_key.constData()), nullptr, 0, nullptr);
    // One spare block of 8 bytes, since OpenSSL may write up to a block more than it was given.
    QByteArray out(cipher.size() + 8, Qt::Uninitialized);
    int n = 0;
    int last = 0;
    EVP_CipherUpdate(c, reinterpret_cast<unsigned char*>(out.data()), &n,
                     reinterpret_cast<const unsigned char*>(cipher.constData()), static_cast<int>(cipher.size()));
    // Update holds back the last block until Final has checked and removed its padding. A
    // 65,536-byte payload is encrypted to 65,544 bytes: Update writes 65,536, and Final adds 0
    // because the last block is all padding.
    EVP_CipherFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()) + n, &last);
    out.truncate(n + last);
    EVP_CIPHER_CTX_free(c);
    return out;
  }

 private:
  // Members are initialised in the order declared here, so m_ctx has to stay first.
  OSSL_LIB_CTX* m_ctx;
  OSSL_PROVIDER* m_legacy;
  OSSL_PROVIDER* m_base;
  EVP_CIPHER* m_des;
  const QByteArray m_key = kKey.toUtf8();
};

void BM_DesDecrypt_Floor(benchmark::State& state) {
  const QByteArray cipher = *zq::encryptData(payload(state.range(0)), kKey);
  // Built before the loop, which keeps provider loading and the cipher fetch out of the timing.
  const DesFloor floor;
  for (auto _ : state) benchmark::DoNotOptimize(floor.decrypt(cipher));
  state.SetBytesProcessed(state.iterations() * cipher.size());
}

QVariantMap requestParams() {
  return {{QStringLiteral("token"), QStringLiteral("abcdef0123456789")},
          {QStringLiteral("q"), QStringLiteral("a1b2c3")},
          {QStringLiteral("imei"), QStringLiteral("QUJDREVGRzEyMzQ1Ng==")},
          {QStringLiteral("nwt"), 1},
          {QStringLiteral("bookId"), QVariant::fromValue<qint64>(12345)},
          {QStringLiteral("pageSize"), 50},
          {QStringLiteral("keyword"), QStringLiteral("三体 第一部")}};
}

void BM_CanonicalString_Ours(benchmark::State& state) {
  const QVariantMap params = requestParams();
  const QString path = QStringLiteral("/zzharu/book/GetBookDetail.action");
  for (auto _ : state) benchmark::DoNotOptimize(zq::createEncodeURLStringWithPath(path, params));
}
// The same pairs written straight from the (already key-sorted) map.
QString floorCanonicalString(const QString& path, const QVariantMap& params) {
  // An empty map leaves the path with its trailing '?'. The map of requestParams is walked as
  // bookId, imei, keyword, nwt, pageSize, q, token.
  QString out = path + QLatin1Char('?');
  bool first = true;
  for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
    if (!first) out += QLatin1Char('&');
    first = false;
    // Only the value is escaped; the key is written as it stands. Value text and escaping come
    // from the zq helpers, so their cost is part of this floor too.
    out += it.key() + QLatin1Char('=') + zq::percentEscape(zq::canonicalValueText(it.value()));
  }
  return out;
}
void BM_CanonicalString_Floor(benchmark::State& state) {
  const QVariantMap params = requestParams();
  const QString path = QStringLiteral("/zzharu/book/GetBookDetail.action");
  for (auto _ : state) benchmark::DoNotOptimize(floorCanonicalString(path, params));
}

// main in ImageBlurBench.cpp asks for the MD5, Base64 and DES pairs by the middle part of these
// names, so a rename has to be made there as well.
BENCHMARK(BM_MD5_Ours);
BENCHMARK(BM_MD5_Floor);
// 64 << 10 is 65,536 bytes and arrives as state.range(0). codecsAgree uses the same size and
// should change with it.
BENCHMARK(BM_Base64Encode_Ours)->Arg(64 << 10);
BENCHMARK(BM_Base64Encode_Floor)->Arg(64 << 10);
BENCHMARK(BM_Base64Decode_Ours)->Arg(64 << 10);
BENCHMARK(BM_Base64Decode_Floor)->Arg(64 << 10);
BENCHMARK(BM_DesDecrypt_Ours)->Arg(64 << 10);
BENCHMARK(BM_DesDecrypt_Floor)->Arg(64 << 10);
BENCHMARK(BM_CanonicalString_Ours);
BENCHMARK(BM_CanonicalString_Floor);

}  // namespace

// Before timing (main() is in ImageBlurBench.cpp, one program for the folder): every pair's
// two sides give the same whole result on the timed input.
bool codecsAgree() {
  const QByteArray data = payload(64 << 10), text = data.toBase64();
  const QByteArray cipher = *zq::encryptData(data, kKey);
  const QString path = QStringLiteral("/zzharu/book/GetBookDetail.action");
  const QByteArray floorDecoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors).decoded;
  // The temporary DesFloor is gone after this statement; the returned array owns its bytes.
  const QByteArray floorDecrypted = DesFloor().decrypt(cipher);
  // An empty optional (ours failed) equals nothing.
  const struct {
    const char* what;
    bool same;
  } pairs[] = {
      {"MD5", zq::MD5DigestToNSString(kSignText) == floorMd5(kSignText)},
      {"Base64Encode", ZQBase64::encodeData(data) == data.toBase64()},
      {"Base64Decode", ZQBase64::decodeData(text) == floorDecoded && floorDecoded == data},
      {"DesDecrypt", zq::decryptData(cipher, kKey) == floorDecrypted && floorDecrypted == data},
      {"CanonicalString",
       zq::createEncodeURLStringWithPath(path, requestParams()) == floorCanonicalString(path, requestParams())},
  };
  bool all = true;
  for (const auto& p : pairs) {
    // The loop does not stop at the first mismatch, so one run names every pair that differs.
    if (!p.same) std::fprintf(stderr, "%s: our result differs from the floor's\n", p.what);
    all = all && p.same;
  }
  return all;
}
