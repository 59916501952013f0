// The log host's upload paths: accepted and recorded for the test to read back.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

class UploadTest : public testing::Test {
 protected:
  // Asks the service what it recorded for a path. An answer without a "list" gives an empty array,
  // so callers assert the size before they index into it.
  QJsonArray received(const QString& path) {
    return client.get("/_test/received?" + formEncode({{"path", path}})).json().value("list").toArray();
  }

  LocalService service;
  ServiceClient client{service};
};

TEST_F(UploadTest, TrackUploadsAreRecordedWhetherTheirBodyIsPackedOrNot) {
  // 720 bytes of repeated text, so the packed body differs clearly from the text expected back.
  const QByteArray many = QByteArray("page1;").repeated(120);
  const Headers gzipped{{"Content-Encoding", "gzip"}};
  // "text" is what the record should hold and "unpacked" whether the service had to inflate the
  // body to get it.
  const struct {
    QByteArray query;
    QByteArray body;
    QByteArray text;
    bool unpacked;
  } cases[] = {
      {"type=1&isGzip=1", gzip(many), many, true},
      // The uploader marks plain bodies as gzip too; they are kept as sent.
      {"type=2&isGzip=0", "a;b;c", "a;b;c", false},
  };
  for (const auto& c : cases) {
    const HttpReply reply = client.post("/upload/roadmap?" + c.query + "&imei=QUJD&token=t1", c.body,
                                        "application/octet-stream", gzipped);
    EXPECT_EQ(reply.status, 200) << c.query.constData();
    EXPECT_EQ(reply.json().value("status").toInt(-1), 0) << c.query.constData();
  }
  const QJsonArray list = received("/upload/roadmap");
  // The records are compared with cases[] by index, so they must come back in the order of the
  // posts.
  ASSERT_EQ(list.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QJsonObject record = list.at(i).toObject();
    // Bodies are recorded as base64, which lets arbitrary bytes pass through JSON unchanged.
    EXPECT_EQ(QByteArray::fromBase64(record.value("body").toString().toLatin1()), cases[i].text);
    EXPECT_EQ(record.value("unpacked").toBool(), cases[i].unpacked);
    EXPECT_EQ(record.value("contentEncoding").toString(), "gzip");
    EXPECT_EQ(record.value("query").toObject().value("token").toString(), "t1");
  }
  EXPECT_EQ(list.at(0).toObject().value("query").toObject().value("isGzip").toString(), "1");
}

TEST_F(UploadTest, BrokenGzipIsRefusedButKept) {
  // A gzip header takes 10 bytes, so 12 leave two bytes of data and no trailer. The body begins
  // like gzip but cannot be inflated, unlike the plain "a;b;c" above, which is accepted as sent.
  const QByteArray broken = gzip("a;b;c;d;e;f").left(12);
  const HttpReply reply = client.post("/upload/roadmap?type=1&isGzip=1", broken, "application/octet-stream",
                                      {{"Content-Encoding", "gzip"}});
  // Unlike a bad signature, which is answered with HTTP 200, a broken body gives 400.
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.json().value("status").toInt(), 1);
  const QJsonArray list = received("/upload/roadmap");
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(QByteArray::fromBase64(list.at(0).toObject().value("body").toString().toLatin1()), broken);
  EXPECT_FALSE(list.at(0).toObject().value("unpacked").toBool());
}

TEST_F(UploadTest, CountUploadsAreSignedFormPosts) {
  // Signed like the other calls: imei and token from the URL are sorted in among the body's
  // fields.
  const QString canonical = QStringLiteral("/upload/playAndDown?id=101&imei=QUJD&nwt=1&op=1&q=9&token=t1&type=0");
  const QByteArray body = formEncode(
      {{"id", "101"}, {"op", "1"}, {"type", "0"}, {"nwt", "1"}, {"q", "9"}, {"sc", signatureOf(canonical, signKey())}});
  EXPECT_EQ(client.post("/upload/playAndDown?imei=QUJD&token=t1", body).json().value("status").toInt(-1), 0);
  // The value of "sc" is no signature of these pairs, so the upload is refused.
  const HttpReply unsigned_ = client.post("/upload/clickAdvert?imei=QUJD", "adId=5&op=3&sc=0000");
  EXPECT_EQ(unsigned_.json().value("status").toInt(), 1);

  const QJsonArray plays = received("/upload/playAndDown");
  ASSERT_EQ(plays.size(), 1);
  const QJsonObject form = plays.at(0).toObject().value("form").toObject();
  EXPECT_EQ(form.value("id").toString(), "101");
  EXPECT_EQ(form.value("op").toString(), "1");
  // "form" holds the body's fields alone; the token was signed too but came in the URL.
  EXPECT_FALSE(form.contains("token"));
  // A refused upload is still recorded, so a test can see what was sent.
  ASSERT_EQ(received("/upload/clickAdvert").size(), 1);
  // Reading a record does not use it up: the same path was asked for just above.
  EXPECT_EQ(received("/upload/clickAdvert").at(0).toObject().value("form").toObject().value("adId").toString(), "5");

  // The reset must clear accepted and refused uploads alike.
  EXPECT_EQ(client.get("/_test/reset").status, 200);
  EXPECT_TRUE(received("/upload/playAndDown").isEmpty());
  EXPECT_TRUE(received("/upload/clickAdvert").isEmpty());
}

}  // namespace
