// DES of data and text, against cipher texts made with the openssl command line:
//   printf '%s' <text> | openssl enc -des-ecb -provider legacy -provider default
//       -K "$(printf 12345678 | xxd -p)" -nosalt | xxd -p      (or -a for Base64)
#include "base/DES.h"
#include "base/Encrypt.h"
#include "base/EncryptForHttpDns.h"
#include "platform/foundation/Config.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {

const QString kKey = QStringLiteral("12345678");

TEST(DESTest, TextMatchesTheCommandLine) {
  const struct {
    QString plain;
    const char* hex;
    const char* base64;
  } cases[] = {
      {QString(), "feb959b7d4642fcb", "/rlZt9RkL8s="},
      {QStringLiteral("abcdefgh"), "94d4436bc3b5b693feb959b7d4642fcb", "lNRDa8O1tpP+uVm31GQvyw=="},
      {QStringLiteral("墨鲸听书 hello"), "2322179d2f7409c3aa49cef4a29bb0f60c329c6b50f113ae",
       "IyIXnS90CcOqSc70opuw9gwynGtQ8ROu"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zq::encryptWithTextKey(c.plain, kKey), QLatin1String(c.hex)) << c.hex;
    EXPECT_EQ(zq::encryptUseDES(c.plain, kKey, true), QLatin1String(c.base64)) << c.base64;
    EXPECT_EQ(zq::decryptWithTextKey(QLatin1String(c.hex), kKey), c.plain) << c.hex;
    EXPECT_EQ(zq::decryptWithTextKey(QString::fromLatin1(c.hex).toUpper(), kKey), c.plain) << c.hex;
    EXPECT_EQ(zq::decryptUseDES(QLatin1String(c.base64), kKey, true), c.plain) << c.base64;
  }
  // Only the first 8 bytes of a key text count.
  EXPECT_EQ(zq::encryptWithTextKey(QStringLiteral("abcdefgh"), QStringLiteral("12345678-and-more")),
            QStringLiteral("94d4436bc3b5b693feb959b7d4642fcb"));
}

TEST(DESTest, DefaultKeyComesFromTheConfiguration) {
  // printf '%s' 10.0.0.1:8080:secret | openssl enc -des-ecb ... -K "$(printf Dc7mQz4r | xxd -p)" -nosalt -a
  const QString cipher = QStringLiteral("qTF5hxknUBFzE/FDeo2QogOSWaKMQ5OK");
  EXPECT_EQ(zq::decryptWithText(cipher), QStringLiteral("10.0.0.1:8080:secret"));
  EXPECT_EQ(zq::encryptWithText(QStringLiteral("10.0.0.1:8080:secret")), cipher);

  zq::Config::set(QString::fromLatin1(zq::kDefaultDesKeyConfig), QStringLiteral("87654321"));
  EXPECT_NE(zq::decryptWithText(cipher), QStringLiteral("10.0.0.1:8080:secret"));
}

TEST(DESTest, ResultRoomOfEachForm) {
  const struct {
    qsizetype plain;
    qsizetype cipher;  // 0: the small-buffer form refuses it
  } cases[] = {{0, 8}, {7, 8}, {8, 16}, {1023, 1024}, {1024, 0}};
  for (const auto& c : cases) {
    const QByteArray plain(c.plain, 'p');
    const auto small = zq::encryptDataWithCipher(plain, kKey);
    EXPECT_EQ(small.has_value(), c.cipher > 0) << c.plain;
    if (small) {
      EXPECT_EQ(small->size(), c.cipher) << c.plain;
    }
    const auto any = zq::encryptData(plain, kKey);
    ASSERT_TRUE(any.has_value()) << c.plain;
    EXPECT_EQ(any->size(), (c.plain / 8 + 1) * 8) << c.plain;
    EXPECT_EQ(zq::decryptData(*any, kKey), plain) << c.plain;
  }
  EXPECT_FALSE(zq::encryptUseDES(QString(1024, QLatin1Char('a')), kKey, true).has_value());

  // Long cipher texts (whole chapters) decrypt in one call.
  const QString chapter = QStringLiteral("第一章 ").repeated(2000);
  const auto cipher = zq::encryptData(chapter.toUtf8(), kKey);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(zq::decryptUseDES(QString::fromLatin1(cipher->toBase64()), kKey, true), chapter);
  EXPECT_FALSE(zq::decryptDataWithCipher(*cipher, kKey).has_value());  // over the small room
}

TEST(DESTest, BadInputGivesNothing) {
  const QByteArray cipher = *zq::encryptData("abcdefgh", kKey);
  EXPECT_FALSE(zq::decryptData(cipher.left(12), kKey).has_value());           // not whole blocks
  EXPECT_FALSE(zq::decryptData(QByteArray(), kKey).has_value());
  EXPECT_FALSE(zq::decryptData(cipher, QStringLiteral("87654321")).has_value());  // padding breaks
  EXPECT_FALSE(zq::encryptData("x", QStringLiteral("short")).has_value());
  EXPECT_FALSE(zq::decryptUseDES(QStringLiteral("not base64!"), kKey, true).has_value());
  EXPECT_FALSE(zq::decryptWithTextKey(QStringLiteral("zz"), kKey).has_value());
  // Bytes that decrypt but are not UTF-8 (0xFF).
  const QByteArray ff = *zq::encryptData(QByteArray(1, '\xff'), kKey);
  EXPECT_FALSE(zq::decryptUseDES(QString::fromLatin1(ff.toBase64()), kKey, true).has_value());
}

TEST(DESTest, PaddingOfTheLastBlockIsChecked) {
  // ECB ciphers blocks alone: the first two blocks of a 16-byte plain text's cipher text
  // decrypt to that text, whose second block then stands for the padding.
  const struct {
    const char* last;  // the second plain block
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"xxxxxx\x02\x02", "abcdefghxxxxxx"},
      {"xxxxxxx\x01", "abcdefghxxxxxxx"},
      {"\x08\x08\x08\x08\x08\x08\x08\x08", "abcdefgh"},
      {"xxxxxxx\x00", nullptr},                  // a count of none
      {"xxxxxxx\x09", nullptr},                  // more than a block
      {"xxxxxx\x01\x02", nullptr},              // bytes that differ from their count
      {"x\x08\x08\x08\x08\x08\x08\x08", nullptr},
  };
  for (const auto& c : cases) {
    const QByteArray plain = QByteArray("abcdefgh") + QByteArray(c.last, 8);
    const QByteArray cipher = zq::encryptData(plain, kKey)->left(16);
    const auto decrypted = zq::decryptData(cipher, kKey);
    if (c.expected) {
      EXPECT_EQ(decrypted, QByteArray(c.expected)) << c.expected;
    } else {
      EXPECT_FALSE(decrypted.has_value()) << plain.toHex().constData();
    }
  }
}

TEST(DESTest, LegacyProviderStaysOutOfTheDefaultContext) {
  ASSERT_TRUE(zq::encryptData("x", kKey).has_value());
  EXPECT_FALSE(OSSL_PROVIDER_available(nullptr, "legacy"));
  EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  EXPECT_EQ(des, nullptr);
  EVP_CIPHER_free(des);
}

TEST(DESTest, HexConversions) {
  EXPECT_EQ(zq::convertDataToHexStr(QByteArray("\x00\x0f\xff", 3)), QStringLiteral("000fff"));
  EXPECT_EQ(zq::convertDataToHexStr(QByteArray()), QString(""));
  EXPECT_EQ(zq::convertHexStrToData(QStringLiteral("abc")), QByteArray("\x0a\xbc", 2));
  EXPECT_EQ(zq::convertHexStrToData(QStringLiteral("0AbC")), QByteArray("\x0a\xbc", 2));
  EXPECT_FALSE(zq::convertHexStrToData(QString()).has_value());
  EXPECT_FALSE(zq::convertHexStrToData(QStringLiteral("0g")).has_value());
  // An odd digit count in a cipher text: the first digit is a byte of its own, so the
  // bytes are one more than a whole number of blocks and decryption refuses them.
  EXPECT_FALSE(zq::decryptWithTextKey(QStringLiteral("0feb959b7d4642fcb"), kKey).has_value());
}

}  // namespace
