// Chapter texts: the key unwrapped with the configured private key and the text decrypted;
// every kind of bad input gives an error and stores nothing.
#include <QFile>
#include <gtest/gtest.h>

#include "base/Encrypt.h"
#include "base/RSA.h"
#include "platform/foundation/Config.h"
#include "reader/text/ZQREncryptHelper.h"
#include "support/TestSupport.h"

namespace zq::test::reader_decryption_test {
namespace {

QString wrap(const QString& key) {
  return encryptStringWithRSAPublicKey(key, Config::value(QStringLiteral("reader.textPublicKey"))).value_or(QString());
}

QByteArray encrypt(const QByteArray& plain, const QString& key) {
  return encryptData(plain, key).value_or(QByteArray()).toBase64();
}

// A key pair the client does not hold (another version's).
const char* kOtherPublicKey =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDKryR58AGTrNWXqE9F306Io3NCDMUZlIC7g4hlAKWDCFx/0edEoZQDkfVo4k4cLL880Uh4bF"
    "lO8GNjhLycmR572RVPg6X4JCycnd9iPg2pBZeAmNu5UdWeNrejEeE7xBwGcHWBTG4kIOkfCpvMxB8HF/QKCRc4quCNT7/CKzwWJwIDAQAB";

TEST(ReaderTextDecryption, DecryptsAndRefusesBadInput) {
  const QString key = QStringLiteral("k3Y9pQ2x");
  const QString text = QString(QStringLiteral("　　灯下的纸页被夜风轻轻掀起。Moon River 2026\n")).repeated(400);
  const auto good = ZQREncryptHelper::decryptChapterText(encrypt(text.toUtf8(), key), wrap(key));
  ASSERT_TRUE(good.text) << good.failure.toStdString();
  EXPECT_EQ(*good.text, text);
  EXPECT_TRUE(good.failure.isEmpty());

  QByteArray badPadding = encryptData(text.toUtf8(), key).value();
  badPadding[badPadding.size() - 1] = char(badPadding.at(badPadding.size() - 1) ^ 0x5a);
  const QByteArray notUtf8 = encrypt(QByteArray("\xff\xfe\xfd plain", 10), key);
  QByteArray damaged = encrypt(text.toUtf8(), key);
  damaged.insert(7, "*%$");
  struct Case {
    const char* name;
    QByteArray cipher;
    QString wrapped;
  };
  const Case cases[] = {
      {"wrong key", encrypt(text.toUtf8(), QStringLiteral("other123")), wrap(key)},
      {"damaged Base64", damaged, wrap(key)},
      {"bad padding", badPadding.toBase64(), wrap(key)},
      {"not UTF-8", notUtf8, wrap(key)},
      {"another version's key",
       encrypt(text.toUtf8(), key),
       encryptStringWithRSAPublicKey(key, QString::fromLatin1(kOtherPublicKey)).value_or(QString())},
      {"no key", encrypt(text.toUtf8(), key), QString()},
      {"a key that is not Base64", encrypt(text.toUtf8(), key), QStringLiteral("@@@")},
      {"a key of 3 bytes", encrypt(text.toUtf8(), key), wrap(QStringLiteral("abc"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = ZQREncryptHelper::decryptChapterText(c.cipher, c.wrapped);
    EXPECT_FALSE(result.text);
    EXPECT_FALSE(result.failure.isEmpty());
    // What goes to the log names neither the key nor any of the text.
    EXPECT_FALSE(result.failure.contains(key));
    EXPECT_FALSE(result.failure.contains(QStringLiteral("灯下")));
  }
}

}  // namespace
}  // namespace zq::test::reader_decryption_test
