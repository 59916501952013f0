#include "ReaderBooks.h"

#include "ReaderCatalogue.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace zqs {

namespace {

constexpr qint64 kLampBook = 501;
constexpr qint64 kRiverBook = 502;
constexpr int kLampFree = 3;
constexpr int kLampOwnedFrom = 4;
constexpr int kLampOwnedTo = 6;
constexpr int kLampPrice = 12;
constexpr int kRiverDownloadable = 100;
const char* const kDemoToken = "demo-user-token-2001";

qint64 readerNumber(const Params& params, const std::string& key) {
  return std::strtoll(paramValue(params, key).c_str(), nullptr, 10);
}

bool isReaderBook(qint64 id) { return id == kLampBook || id == kRiverBook; }

bool isPaid(qint64 bookId, int section) { return bookId == kLampBook && section > kLampFree; }

QJsonObject readerEnvelope(int status, const QString& msg) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

// A small deterministic source, so a chapter reads the same in every run.
struct ReaderRandom {
  quint64 state;
  explicit ReaderRandom(quint64 seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  int below(int n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) % static_cast<quint64>(n));
  }
};

const QStringList& readerPhrases() {
  static const QStringList phrases{
      QStringLiteral("灯下的纸页被夜风轻轻掀起"), QStringLiteral("她把旧信折好放回抽屉"),
      QStringLiteral("窗外的雨落在青石板上"), QStringLiteral("远处传来渡船的汽笛声"),
      QStringLiteral("他想起那年夏天的河岸"), QStringLiteral("街角的书店还亮着一盏灯"),
      QStringLiteral("茶已经凉了，字却越写越慢"), QStringLiteral("江面上的雾慢慢散开"),
      QStringLiteral("老人数着码头上的木桩"), QStringLiteral("风把芦苇吹向同一个方向"),
      QStringLiteral("钟声从对岸的山寺里传来"), QStringLiteral("孩子们在巷口追着一只纸鸢"),
      QStringLiteral("月光落在未合上的书页上"), QStringLiteral("她听见楼梯上熟悉的脚步"),
      QStringLiteral("列车在凌晨 3 点 40 分驶过小站"), QStringLiteral("信封上写着 Room 204 和一个名字"),
      QStringLiteral("收音机里在放一首老歌 Moon River"), QStringLiteral("他用铅笔在地图上圈出第 7 个渡口")};
  return phrases;
}

const QStringList& readerTitles() {
  static const QStringList titles{QStringLiteral("夜灯"), QStringLiteral("旧信"), QStringLiteral("雨巷"),
                                  QStringLiteral("渡口"), QStringLiteral("江雾"), QStringLiteral("芦苇"),
                                  QStringLiteral("钟声"), QStringLiteral("纸鸢"), QStringLiteral("月光"),
                                  QStringLiteral("归途")};
  return titles;
}

QString readerChineseNumber(int n) {
  static const QString digits = QStringLiteral("零一二三四五六七八九");
  if (n < 10) return digits.at(n);
  if (n < 20) return QStringLiteral("十") + (n % 10 ? QString(digits.at(n % 10)) : QString());
  if (n < 100) return QString(digits.at(n / 10)) + QStringLiteral("十") + (n % 10 ? QString(digits.at(n % 10)) : QString());
  return QString::number(n);
}

// ---- crypto -------------------------------------------------------------------------

struct ReaderCrypto {
  OSSL_LIB_CTX* context = nullptr;
  ReaderCrypto() {
    context = OSSL_LIB_CTX_new();
    OSSL_PROVIDER_load(context, "legacy");
    OSSL_PROVIDER_load(context, "default");
  }
};

ReaderCrypto& readerCrypto() {
  static ReaderCrypto crypto;
  return crypto;
}

std::optional<QByteArray> readerDesEncrypt(const QByteArray& plain, const QByteArray& key) {
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(readerCrypto().context, "DES-ECB", nullptr);
  if (!cipher) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  QByteArray out(plain.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  const bool ok = EVP_EncryptInit_ex2(ctx.get(), cipher, reinterpret_cast<const unsigned char*>(key.constData()),
                                      nullptr, nullptr) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n1,
                                    reinterpret_cast<const unsigned char*>(plain.constData()),
                                    static_cast<int>(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) == 1;
  EVP_CIPHER_free(cipher);
  if (!ok) return std::nullopt;
  out.resize(n1 + n2);
  return out;
}

std::optional<QByteArray> readerRsaWrap(const QByteArray& plain, const std::string& publicKeyBase64) {
  const QByteArray der = QByteArray::fromBase64(QByteArray::fromStdString(publicKeyBase64));
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  EVP_PKEY* key = d2i_PUBKEY_ex(nullptr, &p, der.size(), readerCrypto().context, nullptr);
  if (!key) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
      EVP_PKEY_CTX_new_from_pkey(readerCrypto().context, key, nullptr), EVP_PKEY_CTX_free);
  size_t size = 0;
  bool ok = ctx && EVP_PKEY_encrypt_init(ctx.get()) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) == 1 &&
            EVP_PKEY_encrypt(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(plain.constData()),
                             plain.size()) == 1;
  QByteArray out(static_cast<qsizetype>(size), '\0');
  ok = ok && EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size,
                              reinterpret_cast<const unsigned char*>(plain.constData()), plain.size()) == 1;
  EVP_PKEY_free(key);
  if (!ok) return std::nullopt;
  out.resize(static_cast<qsizetype>(size));
  return out;
}

}  // namespace

ReaderBooks::ReaderBooks(std::string publicKey) : m_publicKey(std::move(publicKey)) {}

int ReaderBooks::chapterCount(qint64 bookId) {
  if (bookId == kLampBook) return 30;
  if (bookId == kRiverBook) return 120;
  // The paid books (ReaderPayments.h).
  if (bookId == 503) return 300;
  if (bookId == 504) return 20;
  if (bookId == 505) return 40;
  return 0;
}

QString ReaderBooks::chapterTitle(qint64 bookId, int section) {
  return QStringLiteral("第%1章 %2").arg(readerChineseNumber(section), readerTitles().at((section + bookId) % 10));
}

QString ReaderBooks::chapterText(qint64 bookId, int section) {
  ReaderRandom random(static_cast<quint64>(chapterId(bookId, section)));
  const QStringList& phrases = readerPhrases();
  QStringList paragraphs;
  const int count = 14 + random.below(12);
  for (int i = 0; i < count; ++i) {
    QString paragraph = QStringLiteral("　　");
    const int sentences = 2 + random.below(5);
    for (int s = 0; s < sentences; ++s) {
      paragraph += phrases.at(random.below(static_cast<int>(phrases.size())));
      paragraph += random.below(3) == 0 ? QStringLiteral("，") : QStringLiteral("。");
    }
    if (paragraph.endsWith(QStringLiteral("，"))) paragraph.back() = QChar(0x3002);
    paragraphs.append(paragraph);
  }
  return paragraphs.join(QLatin1Char('\n'));
}

QString ReaderBooks::chapterKey(qint64 chapterId) {
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray("reader-demo-key-" + QByteArray::number(chapterId)), QCryptographicHash::Md5)
          .toHex()
          .left(8));
}

bool ReaderBooks::ownedFromStart(const std::string& token, qint64 bookId, int section) {
  return bookId == kLampBook && token == kDemoToken && section >= kLampOwnedFrom && section <= kLampOwnedTo;
}

bool ReaderBooks::owns(const Params& params, qint64 bookId, int section) const {
  const std::string& token = paramValue(params, "token");
  return ownedFromStart(token, bookId, section) || (bookId == kLampBook && m_bought && m_bought(token, bookId, section));
}

std::optional<QJsonObject> ReaderBooks::answer(const std::string& service, const std::string& action,
                                               const Params& params) const {
  if (service == "read" && action == "bookInfo") return detail(params);
  if (service == "read" && action == "bookResources") return chapters(params);
  if (service == "read" && action == "bookPrice") return prices(params);
  if (service == "gateway" && action == "entityPath") return paths(params);
  return std::nullopt;
}

std::optional<QJsonObject> ReaderBooks::detail(const Params& params) const {
  const qint64 id = readerNumber(params, "bookId");
  if (!isReaderBook(id)) return std::nullopt;
  const bool lamp = id == kLampBook;
  QJsonObject data{{QStringLiteral("id"), id},
                   {QStringLiteral("name"), lamp ? QStringLiteral("灯下读") : QStringLiteral("江声夜渡")},
                   {QStringLiteral("author"), lamp ? QStringLiteral("周屿") : QStringLiteral("林川")},
                   {QStringLiteral("type"), lamp ? QStringLiteral("散文") : QStringLiteral("小说")},
                   {QStringLiteral("cover"), QString(QStringLiteral("${BASE_URL}/files/") + demo::readerPicturePath(QStringLiteral("books"), id))},
                   {QStringLiteral("desc"), lamp ? QStringLiteral("短文集，灯下的三十个夜晚。")
                                                 : QStringLiteral("一条江，一百二十个渡口的故事。")},
                   {QStringLiteral("contentState"), lamp ? 2 : 1},
                   {QStringLiteral("sections"), chapterCount(id)},
                   {QStringLiteral("payType"), lamp ? 1 : 0},
                   {QStringLiteral("wordsPrice"), lamp ? 5 : 0},
                   {QStringLiteral("allPrice"), 0},
                   {QStringLiteral("readers"), lamp ? 120 : 860},
                   {QStringLiteral("commentCount"), 0},
                   {QStringLiteral("words"), chapterCount(id) * 1600},
                   {QStringLiteral("isBuy"), 0},
                   {QStringLiteral("refId"), 0},
                   {QStringLiteral("freeSections"), lamp ? QStringLiteral("1-3") : QString()},
                   {QStringLiteral("orgName"), QString::fromUtf8(demo::kReaderOrganisation)}};
  QJsonObject reply = readerEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("data"), data);
  return reply;
}

std::optional<QJsonObject> ReaderBooks::chapters(const Params& params) const {
  const qint64 id = readerNumber(params, "bookId");
  if (!isReaderBook(id)) return std::nullopt;
  QJsonArray list;
  for (int s = 1; s <= chapterCount(id); ++s) {
    list.append(QJsonObject{{QStringLiteral("resId"), chapterId(id, s)},
                            {QStringLiteral("section"), s},
                            {QStringLiteral("name"), chapterTitle(id, s)},
                            {QStringLiteral("updateTime"), 1765000000000.0 + s * 86400000.0},
                            {QStringLiteral("price"), isPaid(id, s) ? kLampPrice : 0},
                            {QStringLiteral("payType"), isPaid(id, s) ? 1 : 0},
                            {QStringLiteral("isBuy"), owns(params, id, s) ? 1 : 0},
                            {QStringLiteral("words"), static_cast<int>(chapterText(id, s).size())}});
  }
  QJsonObject reply = readerEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

std::optional<QJsonObject> ReaderBooks::prices(const Params& params) const {
  QString ids = QString::fromStdString(paramValue(params, "bookIds"));
  ids.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
  const qint64 id = ids.split(QLatin1Char(',')).value(0).toLongLong();
  if (!isReaderBook(id)) return std::nullopt;
  QJsonArray resList;
  for (int s = 1; s <= chapterCount(id); ++s) {
    resList.append(QJsonObject{{QStringLiteral("resId"), chapterId(id, s)},
                               {QStringLiteral("resPrice"), isPaid(id, s) ? kLampPrice : 0}});
  }
  QJsonObject price{{QStringLiteral("bookId"), id},
                    {QStringLiteral("allPrice"), 0},
                    {QStringLiteral("wordsPrice"), id == kLampBook ? 5 : 0},
                    {QStringLiteral("resList"), resList},
                    {QStringLiteral("discounts"), QJsonArray()}};
  QJsonObject reply = readerEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("list"), QJsonArray{price});
  return reply;
}

std::optional<QJsonObject> ReaderBooks::paths(const Params& params) const {
  const qint64 id = readerNumber(params, "entityId");
  if (!isReaderBook(id)) return std::nullopt;
  if (paramValue(params, "version") != "1") return readerEnvelope(3, QStringLiteral("不支持的版本"));
  const bool download = readerNumber(params, "type") == 3;
  return pathReply(chapterCount(id), params, [&](int s) {
    const bool readable = !isPaid(id, s) || owns(params, id, s);
    if (readable && download && id == kRiverBook && s > kRiverDownloadable) {
      QJsonObject path{{QStringLiteral("id"), chapterId(id, s)}, {QStringLiteral("section"), s}};
      path.insert(QStringLiteral("type"), 2);
      path.insert(QStringLiteral("path"), QJsonValue::Null);
      path.insert(QStringLiteral("attach"), QString());
      return path;
    }
    return pathEntry(id, s, readable);
  });
}

QJsonObject ReaderBooks::pathReply(int count, const Params& params, const std::function<QJsonObject(int)>& entryOf) {
  QString sections = QString::fromStdString(paramValue(params, "sections"));
  sections.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
  const QStringList numbers = sections.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (numbers.isEmpty() || numbers.size() > 2) return readerEnvelope(3, QStringLiteral("参数错误"));
  const int from = numbers.first().toInt();
  const int to = numbers.last().toInt();
  if (from < 1 || to < from || to > count || to - from >= 200) return readerEnvelope(3, QStringLiteral("参数错误"));
  QJsonArray list;
  for (int s = from; s <= to; ++s) list.append(entryOf(s));
  QJsonObject reply = readerEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

QJsonObject ReaderBooks::pathEntry(qint64 bookId, int section, bool readable) const {
  const qint64 cid = chapterId(bookId, section);
  QJsonObject path{{QStringLiteral("id"), cid}, {QStringLiteral("section"), section}};
  if (!readable) {
    // Not the user's: no address, the free preview instead.
    const QStringList paragraphs = chapterText(bookId, section).split(QLatin1Char('\n'));
    path.insert(QStringLiteral("type"), 0);
    path.insert(QStringLiteral("path"), QString());
    path.insert(QStringLiteral("attach"), paragraphs.mid(0, 2).join(QLatin1Char('\n')));
    return path;
  }
  const auto wrapped = readerRsaWrap(chapterKey(cid).toUtf8(), m_publicKey);
  path.insert(QStringLiteral("type"), 1);
  path.insert(QStringLiteral("path"), QStringLiteral("${BASE_URL}/readtext/%1/%2").arg(bookId).arg(cid));
  path.insert(QStringLiteral("attach"), QString());
  path.insert(QStringLiteral("key"), wrapped ? QString::fromLatin1(wrapped->toBase64()) : QString());
  return path;
}

std::optional<std::string> ReaderBooks::encryptedText(qint64 bookId, qint64 cid) const {
  const int section = static_cast<int>(cid - bookId * 1000);
  const int count = chapterCount(bookId) > 0 ? chapterCount(bookId) : m_storeChapters ? m_storeChapters(bookId) : 0;
  if (section < 1 || section > count) return std::nullopt;
  const auto cipher = readerDesEncrypt(chapterText(bookId, section).toUtf8(), chapterKey(cid).toUtf8());
  if (!cipher) return std::nullopt;
  return cipher->toBase64().toStdString();
}

std::string loadConfigValue(const std::string& configFile, const std::string& key) {
  QFile file(QString::fromStdString(configFile));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object().value(QString::fromStdString(key)).toString().toStdString();
}

}  // namespace zqs
