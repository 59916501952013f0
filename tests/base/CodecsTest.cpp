// Digests, Base64, RSA and JSON text codecs, checked against values computed with the
// openssl and base64 command lines.
#include "base/JSONParser.h"
#include "base/MD5.h"
#include "base/RSA.h"
#include "base/Security.h"
#include "base/ZQBase64.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Key pair, cipher and signature made with the openssl command line:
//   openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out priv.pem
//   openssl pkey -in priv.pem -pubout -out pub.pem
//   printf '墨鲸 rsa test' > m1
//   openssl pkeyutl -encrypt -pubin -inkey pub.pem -pkeyopt rsa_padding_mode:pkcs1 -in m1 | base64 -w0
//   openssl pkeyutl -sign -inkey priv.pem -pkeyopt rsa_padding_mode:pkcs1 -in m1 | base64 -w0
//   two blocks: 117 × "x" then "tail-of-second-block", each part encrypted as above, joined
constexpr const char* kPrivateKeyPem =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIICdgIBADANBgkqhkiG9w0BAQEFAASCAmAwggJcAgEAAoGBAMRBvoXN7AQTmRLM\n"
    "c4WuKtYd5MAPsSBFyrROCevryfmkBdPio1zYykPIAKaV1i23dDavNUs7NohogEBU\n"
    "6KC4uOogXJQvsAmb1HBNQixuLJfgyUKH4R3L1bcBKsDzCsLY8UWr/2/eusPPfZ3o\n"
    "OnZq1cNe0zpnw50M3ZTd4QYAV2j/AgMBAAECgYABF9Ck1CHFYAqRNTxLeU3ZxW7Z\n"
    "tvyojlrzqB+cBcMpNcWmiXOZd8egmwON6fW4aXYnO9CTK7BBEDvun8pv4rd869Mt\n"
    "T4l9D5HUdprCmmuPcro+ewBOzr4YmMQ8XSZZQ/VJTctMwtJNcLKhnyxVHEFmV/8s\n"
    "o0moDQP5PnXS7yxWYQJBAOwuAkP011pLZVGAldDJQ+wunmcxPj7KgzUK2CNb/4i2\n"
    "Wt6LwQ/QN0kwBqJXaE1Y/LSGImQt/LWO3/GtlTo7Fo8CQQDUugwo5ChlYb46uQa1\n"
    "Hq+iDuwyXqYA1lySutIY06TwdPJ2Dv9hdTyReY2XRybzv6/xejzczX+bUruhzt4w\n"
    "hz6RAkEAiFkrb6YLKZK7ZGkSlJ2M++4R/ssb/04Un2uqSgeTp453OWF/TKzNLhBu\n"
    "1AwYKAdGpMWHV0SBTyOzv6eRrjNsmwJAb//4cPsXTbF1n6NVJb0fSZrDvw1YJ261\n"
    "VMep4EpmN/fKxF/HE7/PAOTXqINcvc75ypDKRJKpkdSwV1P8Zd5/EQJAWtlPFXCq\n"
    "QlozLUzu2lKZO5rf+8SVLWhochi76lMvxod4q75iwhffTTocAWD2umaXIEbfx2yS\n"
    "DTxi/G8bZ+Q3NA==\n"
    "-----END PRIVATE KEY-----\n";
constexpr const char* kPublicKeyPem =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDEQb6FzewEE5kSzHOFrirWHeTA\n"
    "D7EgRcq0Tgnr68n5pAXT4qNc2MpDyACmldYtt3Q2rzVLOzaIaIBAVOiguLjqIFyU\n"
    "L7AJm9RwTUIsbiyX4MlCh+Edy9W3ASrA8wrC2PFFq/9v3rrDz32d6Dp2atXDXtM6\n"
    "Z8OdDN2U3eEGAFdo/wIDAQAB\n"
    "-----END PUBLIC KEY-----\n";

constexpr const char* kCipherOfM1 =
    "wQcs//33IAr8n2b//JPa6PE7RiRIY5mvGMtdNob74upovPUxoaUGyipOvQ1qsS2gWXThVhiP60oksOJs4XGGGRYzNADBuJ5WgliLaI9L+"
    "SZg2ODsBG389Q8FAotOGNbl4XwT5sI/MVOH7xGUAyXJxI6Q9p2z2cV4WKBVefCkTNo=";
constexpr const char* kSignatureOfM1 =
    "itn5Aead1yMOv1l2J+Ixqd7yPJzjo4g0YZ925pF77zzDmBds0JE97BL7gQ23HuptjtSdUNruOtMczaPdjlCP7ipI2NLNnGeO5DiN8M4OqN3"
    "7OEIFRJ84tuffXltuxSqXUqYfk3jyP7HYHcQaIEn5TLxyhRGt07KXotHoJqX0NmY=";
constexpr const char* kTwoBlockCipher =
    "eL3RFcCwwO/99M0zYVxZYgkYjkg0s2IzPIcKIX1FJo3L67DtIcyM3ihgjiYs4QKDlAB7qcmWCLTyNBwH4QZVZ3ZUJq+QcgYPZhCUyNR1cBc0"
    "kmWqel0LX9g0fNzKS2uYkrrIYhghyi2nGCWBQuV4q0U86dfJpQdb8oM5rZtzZEyDWFfbt1iVIoJaQPsabJmjIGmXjsgNwkD9vBnS++W45K+n"
    "wEo6nr9OMK++0zrmPAX+ye9PPI0T+FdqMNsk1oXvVt8cUlfAt5kJCGSzDXKE7r4mGNix7PhLn0UTBjGetx7eT/7PY7fkxZIpnXWdzm8+51ku"
    "CWeIx1L/Fi9c+iMfUg==";
const QString kM1 = QStringLiteral("墨鲸 rsa test");

// The key text without its PEM lines, as the configuration holds it.
QString bareKey(const char* pem) {
  QStringList lines = QString::fromLatin1(pem).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  lines.removeFirst();
  lines.removeLast();
  return lines.join(QString());
}

TEST(MD5Test, DigestsAsLowerCaseHex) {
  // printf "%s" <text> | md5sum
  const struct {
    QString text;
    const char* digest;
  } cases[] = {
      {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
      {QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72"},
      {QStringLiteral("墨鲸听书"), "21520a4ed26cb0614b229f905e7a1642"},
      // Only the bytes before an embedded zero count.
      {QStringLiteral("abc") + QChar(0) + QStringLiteral("def"), "900150983cd24fb0d6963f7d28e17f72"},
  };
  for (const auto& c : cases) EXPECT_EQ(zq::MD5DigestToNSString(c.text), QLatin1String(c.digest)) << c.text.toStdString();
}

TEST(Base64Test, TextRoundTripsAndStrictDecoding) {
  EXPECT_EQ(zq::BASE64Encode(QStringLiteral("abc")), QStringLiteral("YWJj"));
  EXPECT_EQ(zq::BASE64Encode(QStringLiteral("ab")), QStringLiteral("YWI="));
  EXPECT_EQ(zq::BASE64Encode(QStringLiteral("墨鲸")), QStringLiteral("5aKo6bK4"));  // printf 墨鲸 | base64
  EXPECT_EQ(zq::BASE64Decode(QStringLiteral("5aKo6bK4")), QStringLiteral("墨鲸"));
  EXPECT_EQ(zq::BASE64Decode(QStringLiteral("YW\r\nJj ")), QStringLiteral("abc"));  // white space skipped
  EXPECT_EQ(zq::BASE64Decode(QString()), QString());

  for (const char* bad : {"YWJ", "YW=j", "YWJj=", "Y===", "YW*j", "YWI=YWI="}) {
    EXPECT_FALSE(zq::BASE64Decode(QLatin1String(bad)).has_value()) << bad;
  }
  EXPECT_FALSE(zq::BASE64Decode(QStringLiteral("5aKo6bK")).has_value());
  EXPECT_FALSE(zq::BASE64Decode(QStringLiteral("/w==")).has_value());  // byte 0xFF is not UTF-8
}

TEST(Base64Test, BytesCodecMatchesTheCommandLine) {
  // All 256 byte values, against Qt's independent encoder.
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
  EXPECT_EQ(ZQBase64::encodeData(all), all.toBase64());
  EXPECT_EQ(ZQBase64::decodeData(all.toBase64()), all);
  // Line breaks at every 76 characters, and a space inside a quantum, anywhere in the text.
  QByteArray wrapped = all.toBase64();
  for (qsizetype at = 76; at < wrapped.size(); at += 78) wrapped.insert(at, "\r\n");
  wrapped.insert(5, ' ');
  EXPECT_EQ(ZQBase64::decodeData(wrapped), all);
  EXPECT_FALSE(ZQBase64::decodeData(wrapped + "A").has_value());
  EXPECT_EQ(ZQBase64::decodeString(QStringLiteral("AAEC")), QByteArray("\x00\x01\x02", 3));
  EXPECT_FALSE(ZQBase64::decodeString(QStringLiteral("AAE中")).has_value());
}

TEST(Base64Test, HexTextToBase64) {
  const struct {
    const char* hex;
    const char* base64;
  } cases[] = {
      {"6a6b6c", "amts"}, {"6a6b", "ams="}, {"6A6B", "ams="}, {"6a6B", "ams="}, {"0A", "Cg=="}, {"0a", "Cg=="},
      // echo -n secret | md5sum → 5ebe2294ecd0e0f08eab7690d2a6ee69; xxd -r -p | base64
      {"5ebe2294ecd0e0f08eab7690d2a6ee69", "Xr4ilOzQ4PCOq3aQ0qbuaQ=="},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQBase64::base64WithHexStr(QLatin1String(c.hex)), QLatin1String(c.base64)) << c.hex;
  EXPECT_EQ(ZQBase64::base64WithHexStr(QStringLiteral("6a6")), QString());
  EXPECT_EQ(ZQBase64::base64WithHexStr(QStringLiteral("6g")), QString());
}

TEST(Base64Test, ChunkedLinesEndWithCrLf) {
  const QString hex57 = QStringLiteral("ab").repeated(57);
  const QByteArray one = ZQBase64::encodeDataIsChunked(hex57, true);
  ASSERT_EQ(one.size(), 78);
  EXPECT_TRUE(one.endsWith("\r\n"));
  EXPECT_EQ(one.left(76), ZQBase64::encodeDataIsChunked(hex57, false));

  const QByteArray two = ZQBase64::encodeDataIsChunked(QStringLiteral("ab").repeated(58), true);
  ASSERT_EQ(two.size(), 76 + 2 + 4 + 2);
  EXPECT_EQ(two.mid(76, 2), QByteArray("\r\n"));
  EXPECT_EQ(two.mid(78), QByteArray("qw==\r\n"));
}

TEST(RSATest, DecryptsWhatTheCommandLineMade) {
  const QString priv = QString::fromLatin1(kPrivateKeyPem);
  const QString pub = QString::fromLatin1(kPublicKeyPem);
  EXPECT_EQ(zq::decryptStringWithRSAPrivateKey(QLatin1String(kCipherOfM1), priv), kM1);
  EXPECT_EQ(zq::decryptStringWithRSAPrivateKey(QLatin1String(kCipherOfM1), bareKey(kPrivateKeyPem)), kM1);
  EXPECT_EQ(zq::decryptStringWithRSAPublicKey(QLatin1String(kSignatureOfM1), pub), kM1);
  EXPECT_EQ(zq::decryptStringWithRSAPublicKey(QLatin1String(kSignatureOfM1), bareKey(kPublicKeyPem)), kM1);
  EXPECT_EQ(zq::decryptStringWithRSAPrivateKey(QLatin1String(kTwoBlockCipher), priv),
            QString(117, QLatin1Char('x')) + QStringLiteral("tail-of-second-block"));
}

TEST(RSATest, EncryptsInBlocksThatThePrivateKeyOpens) {
  const QString text = QString(300, QChar(0x58A8));  // 900 UTF-8 bytes: 8 blocks of 117
  const std::optional<QString> cipher = zq::encryptStringWithRSAPublicKey(text, QString::fromLatin1(kPublicKeyPem));
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(ZQBase64::decodeString(*cipher)->size(), 8 * 128);
  EXPECT_EQ(zq::decryptStringWithRSAPrivateKey(*cipher, QString::fromLatin1(kPrivateKeyPem)), text);
}

TEST(RSATest, BadKeysAndCipherGiveNothing) {
  const QString priv = QString::fromLatin1(kPrivateKeyPem);
  const QString pub = QString::fromLatin1(kPublicKeyPem);
  EXPECT_FALSE(zq::encryptStringWithRSAPublicKey(QStringLiteral("a"), QStringLiteral("not a key")).has_value());
  EXPECT_FALSE(zq::encryptStringWithRSAPublicKey(QStringLiteral("a"), priv).has_value());  // wrong kind of key
  EXPECT_FALSE(zq::decryptStringWithRSAPrivateKey(QLatin1String(kCipherOfM1), pub).has_value());
  EXPECT_FALSE(zq::decryptStringWithRSAPrivateKey(QStringLiteral("AAAA"), priv).has_value());  // not a whole block
  EXPECT_FALSE(zq::decryptStringWithRSAPrivateKey(QStringLiteral("%%%"), priv).has_value());
  // A signature is not a cipher: padding type 1 fails the private decryption, and vice versa.
  EXPECT_FALSE(zq::decryptStringWithRSAPrivateKey(QLatin1String(kSignatureOfM1), priv).has_value());
  EXPECT_FALSE(zq::decryptStringWithRSAPublicKey(QLatin1String(kCipherOfM1), pub).has_value());
}

TEST(JSONParserTest, ParsesContainersAndBareValues) {
  const auto number = zq::JSONObject(QStringLiteral("12"));
  ASSERT_FALSE(number.failed());
  EXPECT_EQ(number.value->toInteger(), 12);

  EXPECT_EQ(zq::JSONObject(QStringLiteral(" \"中\" ")).value, QJsonValue(QStringLiteral("中")));
  EXPECT_EQ(zq::JSONObject(QStringLiteral("null")).value, QJsonValue(QJsonValue::Null));
  EXPECT_EQ(zq::JSONObject(QStringLiteral("true")).value, QJsonValue(true));

  const auto object = zq::JSONObject(QStringLiteral("{\"id\":4294967297,\"r\":0.5,\"a\":[1]}"));
  ASSERT_TRUE(object.value && object.value->isObject());
  EXPECT_EQ(object.value->toObject().value(QStringLiteral("id")).toInteger(), 4294967297LL);
  EXPECT_EQ(object.value->toObject().value(QStringLiteral("r")).toDouble(), 0.5);

  const auto missing = zq::JSONObject(QString());
  EXPECT_FALSE(missing.failed());
  EXPECT_FALSE(missing.value.has_value());
}

TEST(JSONParserTest, MalformedTextFailsWithTheParserError) {
  for (const char* bad : {"", "  ", "1,2", "1],[2", "{\"a\":}", "[1", "tru", "\"open"}) {
    const auto result = zq::JSONObject(QString::fromLatin1(bad));
    EXPECT_TRUE(result.failed()) << bad;
    EXPECT_EQ(result.error, QLatin1String(zq::kJSONParserError)) << bad;
    EXPECT_FALSE(result.reason.isEmpty()) << bad;
    EXPECT_FALSE(result.value.has_value()) << bad;
  }
}

// The one-text array read straight from its bytes gives what the full parse gives, as
// UTF-8, and declines (for the full parse to read) whatever it does not read alike.
TEST(JSONParserTest, SoleTextOfAnArrayReadsAsTheFullParseDoes) {
  const auto parsed = [](const QByteArray& bytes) -> std::optional<QByteArray> {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1 ||
        !doc.array().at(0).isString())
      return std::nullopt;
    return doc.array().at(0).toString().toUtf8();
  };
  const QByteArray accepted[] = {
      R"([""])",
      R"(["plain"])",
      " \t\r\n[ \n\"spaced\"\t]\r\n ",
      R"(["\"\\\/\b\f\n\r\t"])",
      R"(["\u0041\u00e9\u4e2d\uFFFF\u0000z"])",
      "[\"\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80\"]",               // CJK and an emoji as UTF-8
      R"(["{\"list\":[{\"result\":\"{\\\"a\\\":1}\"}]}"])",          // JSON inside, twice escaped
      "[\"" + QByteArray(40, 'x') + "\\\"" + QByteArray(9, 'y') + "\"]",  // escapes past a long run
  };
  for (const QByteArray& bytes : accepted) {
    const auto fast = zq::soleTextOfJSONArray(bytes);
    ASSERT_TRUE(fast) << bytes.constData();
    EXPECT_EQ(*fast, *parsed(bytes)) << bytes.constData();
  }
  const QByteArray declined[] = {
      "", "[]", R"(["a","b"])", R"(["a"]x)", R"(["a"] ])", R"([1])", R"("a")", R"({"a":"b"})", R"(["a")",
      R"(["a\"])", R"(["\x"])", R"(["\u12"])", R"(["\u12G4"])",
      "[\"a\tb\"]",                      // a control character unescaped
      "[\"a\xff\"]", "[\"\xe4\xb8\"]",  // bytes that are no UTF-8
      R"(["\ud83d\ude00"])", R"(["\udc00"])",  // surrogates, paired or lone: the full parse's
      "\xef\xbb\xbf[\"bom\"]",
  };
  for (const QByteArray& bytes : declined) EXPECT_FALSE(zq::soleTextOfJSONArray(bytes)) << bytes.constData();
  // What the cache writes reads back exactly, a text of every ASCII character included.
  QString every;
  for (char16_t c = 1; c < 0x80; ++c) every.append(QChar(c));
  for (const QString& text : {every, QStringLiteral("书名《夜读》\"引号\"\\反斜"), QString()}) {
    const QByteArray stored = zq::stringWithJSONObject(QJsonArray{text}).value->toUtf8();
    const auto fast = zq::soleTextOfJSONArray(stored);
    ASSERT_TRUE(fast) << stored.constData();
    EXPECT_EQ(QString::fromUtf8(*fast), text);
  }
}

TEST(JSONParserTest, WritesCompactText) {
  QJsonObject object{{QStringLiteral("b"), 1}, {QStringLiteral("a"), QJsonArray{QStringLiteral("x"), true}}};
  EXPECT_EQ(zq::stringWithJSONObject(object).value, QStringLiteral("{\"a\":[\"x\",true],\"b\":1}"));
  EXPECT_EQ(zq::stringWithJSONObject(QJsonArray{}).value, QStringLiteral("[]"));
  EXPECT_EQ(zq::stringWithJSONObject(QJsonValue(12)).value, QStringLiteral("12"));
  EXPECT_EQ(zq::stringWithJSONObject(QJsonValue(QStringLiteral("中"))).value, QStringLiteral("\"中\""));
  EXPECT_FALSE(zq::stringWithJSONObject(QJsonValue(QJsonValue::Undefined)).value.has_value());

  const auto bad = zq::stringWithJSONObject(QJsonArray{1, std::numeric_limits<double>::infinity()});
  EXPECT_TRUE(bad.failed());
  EXPECT_EQ(bad.error, QLatin1String(zq::kJSONParserError));
}

}  // namespace
