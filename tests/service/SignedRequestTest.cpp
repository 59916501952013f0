// Signed calls to "/zzharu/<service>/<Action>.action": the service recomputes "sc" from
// what it received and answers from the fixtures, or refuses the call.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QLocale>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

const QString kRefused = QStringLiteral("签名校验失败");

// The query of a GET: the pairs as sent, plus "sc" over the canonical string given by hand.
QByteArray signedTarget(const QByteArray& path, const Pairs& pairs, const QString& canonical) {
  // The pairs go out in the order given, and the canonical string does not come from them, so a
  // test checks the service's own sorting and decoding rather than repeating the client's.
  Pairs all = pairs;
  all.append({QStringLiteral("sc"), signatureOf(canonical, signKey())});
  return path + "?" + formEncode(all);
}

class SignedRequestTest : public testing::Test {
 protected:
  // Declared before the client, which takes its base address from the service in its constructor;
  // the service is also destroyed after it.
  LocalService service;
  ServiceClient client{service};
};

TEST_F(SignedRequestTest, SignedGetIsAnsweredFromItsFixtureWithADateHeader) {
  ASSERT_TRUE(service.isRunning());
  // Checked first, so that a missing or wrong key shows here and not as a puzzling refusal further
  // down.
  ASSERT_EQ(signKey().size(), 21);
  // Sent as token, q, nwt, imei, id but signed as id, imei, nwt, q, token: the call passes when
  // the service sorts what it received before hashing.
  const HttpReply reply = client.get(signedTarget(
      "/zzharu/bookclient/ClientGetBookDetail.action",
      {{"token", "t1"}, {"q", "42"}, {"nwt", "1"}, {"imei", "QUJD"}, {"id", "101"}},
      "/zzharu/bookclient/ClientGetBookDetail.action?id=101&imei=QUJD&nwt=1&q=42&token=t1"));
  ASSERT_TRUE(reply.finished);
  EXPECT_EQ(reply.status, 200);
  // The default of -1 matters: a body that is no JSON object, or one without "status", would
  // otherwise read as 0 and pass for success.
  EXPECT_EQ(reply.json().value("status").toInt(-1), 0);
  EXPECT_EQ(reply.json().value("name").toString(), QStringLiteral("青石街旧事"));
  // An HTTP date in GMT, close to now.
  QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(reply.header("Date")),
                                           QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
  ASSERT_TRUE(date.isValid()) << reply.header("Date").constData();
  // The parsed text carries GMT only as a literal, so the date came out as local time. This
  // relabels the same clock figures as UTC; without it a machine at UTC+8 would be 28800 seconds
  // off, far over the 300 allowed.
  date.setTimeSpec(Qt::UTC);
  EXPECT_LT(std::abs(date.secsTo(QDateTime::currentDateTimeUtc())), 300);
}

TEST_F(SignedRequestTest, SignedPostCarriesTokenAndImeiInTheQueryAndTheRestInTheBody) {
  // One sorted list covers both sources: imei and token come from the URL, the others from the
  // body. The string to sign has no mark of where a pair travelled.
  const QString canonical = QStringLiteral(
      "/zzharu/usercenter/ClientLogon.action?account=demo&imei=QUJD&nwt=1&pwd=secret&q=43&token=t1");
  const QByteArray body = formEncode({{"account", "demo"},
                                      {"pwd", "secret"},
                                      {"q", "43"},
                                      {"nwt", "1"},
                                      {"sc", signatureOf(canonical, signKey())}});
  const HttpReply reply = client.post("/zzharu/usercenter/ClientLogon.action?imei=QUJD&token=t1", body);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.json().value("status").toInt(-1), 0);
  EXPECT_EQ(reply.json().value("userId").toInt(), 2001);
}

TEST_F(SignedRequestTest, UnescapedDeviceIdInAPostUrlIsSignedAsItStands) {
  // Base64 device ids may hold "+", "/" and "="; the POST URL carries them unescaped.
  const QString canonical =
      QStringLiteral("/zzharu/usercenter/ClientLogon.action?account=demo&imei=ab+c/d==&pwd=x&q=4&token=t+1");
  const QByteArray body =
      formEncode({{"account", "demo"}, {"pwd", "x"}, {"q", "4"}, {"sc", signatureOf(canonical, signKey())}});
  // The signature matches if "+" stays a plus and the value is split off at the first "=" alone.
  // Read as a form, "ab+c/d==" would become "ab c/d==" and the hash would differ.
  const HttpReply reply = client.post("/zzharu/usercenter/ClientLogon.action?imei=ab+c/d==&token=t+1", body);
  EXPECT_EQ(reply.json().value("status").toInt(-1), 0) << reply.body.constData();
}

// The "&" and "=" inside the description make the canonical string ambiguous to read back, which
// does no harm as it is only hashed. The empty nickname still counts and is signed as "nickname=".
TEST_F(SignedRequestTest, ValuesAreSignedAsDecodedTextWithoutEscaping) {
  // Spaces, "&", "=", "+" and non-ASCII text travel escaped and are signed as they stand.
  const HttpReply reply = client.get(signedTarget(
      "/zzharu/userclient/ClientEditUser.action",
      {{"description", "a b&c=d+e 中文"}, {"nickname", ""}, {"q", "7"}},
      QStringLiteral("/zzharu/userclient/ClientEditUser.action?description=a b&c=d+e 中文&nickname=&q=7")));
  EXPECT_EQ(reply.json().value("status").toInt(-1), 0) << reply.body.constData();
}

// A HEAD reply has no body, so there is no "status" field to look at as in the GET tests; the HTTP
// status and the Date header are what a caller can use.
TEST_F(SignedRequestTest, HeadTimeCheckGetsOnlyTheDateHeader) {
  const HttpReply reply = client.head(signedTarget(
      "/zzharu/userclient/ClientGetAllStrategy.action", {{"nwt", "1"}},
      "/zzharu/userclient/ClientGetAllStrategy.action?nwt=1"));
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.body.isEmpty());
  EXPECT_FALSE(reply.header("Date").isEmpty());
}

TEST_F(SignedRequestTest, CallsWithoutAValidSignatureAreRefused) {
  const QByteArray path = "/zzharu/bookclient/ClientGetBookDetail.action";
  const QString canonical = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action?id=101&q=1");
  const QString good = signatureOf(canonical, signKey());
  const struct {
    const char* name;
    QByteArray target;
  } cases[] = {
      {"no sc", path + "?id=101&q=1"},
      {"empty sc", path + "?id=101&q=1&sc="},
      {"sc of other values", path + "?id=102&q=1&sc=" + good.toLatin1()},
      {"sc with another key", path + "?id=101&q=1&sc=" + signatureOf(canonical, "0123456789abcdefghijk").toLatin1()},
      {"sc of unsorted pairs",
       path + "?id=101&q=1&sc=" +
           signatureOf(QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action?q=1&id=101"), signKey()).toLatin1()},
      {"parameter sent twice", path + "?id=101&id=101&q=1&sc=" + good.toLatin1()},
  };
  // The control: the same path and pairs with the good signature are accepted, so each refusal
  // below comes from what its case changes. The other key there has 21 characters as well, which
  // leaves its content as the difference.
  ASSERT_EQ(client.get(path + "?id=101&q=1&sc=" + good.toLatin1()).json().value("status").toInt(-1), 0);
  for (const auto& c : cases) {
    const HttpReply reply = client.get(c.target);
    // A refusal is still HTTP 200; the JSON "status" of 1 and the message tell it from success.
    EXPECT_EQ(reply.status, 200) << c.name;
    EXPECT_EQ(reply.json().value("status").toInt(), 1) << c.name;
    EXPECT_EQ(reply.json().value("msg").toString(), kRefused) << c.name;
    // An accepted call for this book answers with its "name", so a refusal must not hold one.
    EXPECT_FALSE(reply.json().contains("name")) << c.name;
  }
}

// token=t1 is part of the signed string but is in neither the URL nor the body. The service hashes
// what arrived, gets another value and refuses.
TEST_F(SignedRequestTest, PostIsRefusedWhenTheSignedTokenDoesNotArrive) {
  const QString canonical =
      QStringLiteral("/zzharu/usercenter/ClientLogon.action?account=demo&pwd=secret&q=3&token=t1");
  const QByteArray body =
      formEncode({{"account", "demo"}, {"pwd", "secret"}, {"q", "3"}, {"sc", signatureOf(canonical, signKey())}});
  const HttpReply reply = client.post("/zzharu/usercenter/ClientLogon.action", body);
  EXPECT_EQ(reply.json().value("msg").toString(), kRefused);
}

// A plain TEST without the fixture, because the variable must be set before the service is
// constructed and a fixture member would exist by then.
TEST(SignedRequestKeyTest, EnvironmentOverridesTheConfiguredKey) {
  const QByteArray path = "/zzharu/bookclient/ClientGetBookDetail.action";
  const QString canonical = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action?id=101");
  const QString otherKey = QStringLiteral("another-key-of-21-chr");
  qputenv("ZQCONF_API_SIGNKEY", otherKey.toLatin1());
  LocalService service;
  // Removed at once so that signKey() in the last check gives the configured key again and later
  // tests do not inherit the other one. The service has to keep the key it started with.
  qunsetenv("ZQCONF_API_SIGNKEY");
  ServiceClient client(service);
  EXPECT_EQ(client.get(path + "?id=101&sc=" + signatureOf(canonical, otherKey).toLatin1()).json().value("status").toInt(-1), 0);
  // The configured key must now fail, which shows that the override replaces it and is not
  // accepted beside it.
  EXPECT_EQ(client.get(path + "?id=101&sc=" + signatureOf(canonical, signKey()).toLatin1()).json().value("status").toInt(), 1);
}

}  // namespace
