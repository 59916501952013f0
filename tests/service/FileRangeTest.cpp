// Files with byte ranges, as streaming and resumed downloads ask for them.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

TEST(FileRangeTest, GeneratedMp3IsServedWholeOrByRange) {
  LocalService service;
  ServiceClient client(service);
  const QByteArray path = "/files/audio/tone-523.mp3";
  const HttpReply whole = client.get(path);
  ASSERT_EQ(whole.status, 200);
  EXPECT_EQ(whole.header("Accept-Ranges"), "bytes");
  EXPECT_TRUE(whole.header("Content-Range").isEmpty());
  const QByteArray bytes = whole.body;
  ASSERT_GT(bytes.size(), 1000);
  // An MPEG audio frame starts with eleven set bits.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xff);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xe0, 0xe0);

  const qsizetype n = bytes.size();
  const QByteArray size = QByteArray::number(n);
  const struct {
    QByteArray range;
    int status;
    QByteArray contentRange;
    QByteArray body;
  } cases[] = {
      {"bytes=0-9", 206, "bytes 0-9/" + size, bytes.left(10)},
      {"bytes=100-", 206, "bytes 100-" + QByteArray::number(n - 1) + "/" + size, bytes.mid(100)},
      {"bytes=-50", 206, "bytes " + QByteArray::number(n - 50) + "-" + QByteArray::number(n - 1) + "/" + size,
       bytes.right(50)},
      {"bytes=" + QByteArray::number(n - 5) + "-" + QByteArray::number(n + 500), 206,
       "bytes " + QByteArray::number(n - 5) + "-" + QByteArray::number(n - 1) + "/" + size, bytes.right(5)},
      {"bytes=" + size + "-", 416, "bytes */" + size, {}},
      {"bytes=" + QByteArray::number(n + 100) + "-" + QByteArray::number(n + 200), 416, "bytes */" + size, {}},
      // Several ranges are answered with the whole file; a Range that cannot be read is refused.
      {"bytes=0-1,5-6", 200, {}, bytes},
      {"bytes=20-10", 416, {}, {}},
      {"items=0-9", 416, {}, {}},
  };
  for (const auto& c : cases) {
    const HttpReply reply = client.get(path, {{"Range", c.range}});
    EXPECT_EQ(reply.status, c.status) << c.range.constData();
    EXPECT_EQ(reply.header("Content-Range"), c.contentRange) << c.range.constData();
    if (c.status != 416) {
      EXPECT_EQ(reply.body, c.body) << c.range.constData();
    }
  }
}

TEST(FileRangeTest, OnlyFilesInsideTheFilesFolderAreServed) {
  LocalService service;
  ServiceClient client(service);
  for (const QByteArray& target : {QByteArray("/files/audio/none.mp3"), QByteArray("/files/..%2F..%2FCMakeCache.txt"),
                                  QByteArray("/files/audio%2F..%2F..%2F..%2FCMakeCache.txt"),
                                  QByteArray("/files/audio")}) {
    const HttpReply reply = client.get(target);
    EXPECT_EQ(reply.status, 404) << target.constData();
    EXPECT_FALSE(reply.body.contains("CMAKE")) << target.constData();
  }
}

// A fixture's cover named with a size is a picture of that size, as the service's resized
// pictures are (a picker or a row that reads its pixels sees what the name says).
TEST(FileRangeTest, FixtureCoversAreAsLargeAsTheirNamesSay) {
  LocalService service;
  ServiceClient client(service);
  const struct {
    QByteArray path;
    QSize size;
  } cases[] = {{"/files/images/cover-3.bmp", {96, 96}},
               {"/files/images/cover-3_118x162.bmp", {118, 162}},
               {"/files/images/cover-7_180x254.bmp", {180, 254}},
               {"/files/images/cover-10_600x600.bmp", {600, 600}}};
  for (const auto& c : cases) {
    const HttpReply reply = client.get(c.path);
    ASSERT_EQ(reply.status, 200) << c.path.constData();
    EXPECT_EQ(QImage::fromData(reply.body).size(), c.size) << c.path.constData();
  }
}

}  // namespace
