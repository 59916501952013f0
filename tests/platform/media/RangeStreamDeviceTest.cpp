// The range-fetching device on its own: reads the whole resource, restarts the fetch at
// a far seek, keeps its memory bounded, and reports a missing resource.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "platform/media/RangeStreamDevice.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

class RangeStreamDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    data.resize(3 * 1024 * 1024);
    for (int i = 0; i < data.size(); ++i) data[i] = char((i * 13 + i / 4099) & 0xff);
    body = data.toStdString();
    server.Get("/a.mp3", [this](const httplib::Request& req, httplib::Response& res) {
      ranges.push_back(req.get_header_value("Range"));
      res.set_content(body, "audio/mpeg");  // the server answers ranges with 206
    });
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    server.stop();
    thread.join();
  }
  QUrl url(const char* path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }

  // Reads `n` bytes at the device's position, spinning the loop while it waits for data.
  QByteArray readExactly(RangeStreamDevice& device, qint64 n) {
    QByteArray out;
    spinUntil([&] {
      out += device.read(n - out.size());
      return out.size() >= n;
    }, 5000);
    return out;
  }

  QByteArray data;
  std::string body;
  std::vector<std::string> ranges;
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(RangeStreamDeviceTest, ReadsSequentiallyAndRestartsAtAFarSeekWithBoundedMemory) {
  RangeStreamDevice device(url("/a.mp3"), data.size(), 256 * 1024);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  EXPECT_FALSE(device.isSequential());
  EXPECT_EQ(device.size(), data.size());
  EXPECT_EQ(readExactly(device, 100000), data.left(100000));
  // The read-ahead fills up to its limit and stops there while the player lingers.
  ASSERT_TRUE(spinUntil([&] { return device.bufferedAhead() >= 256 * 1024; }));
  test::drainMainQueue();
  EXPECT_EQ(device.bufferedAhead(), 256 * 1024);

  ASSERT_TRUE(device.seek(2 * 1024 * 1024));
  EXPECT_EQ(device.readStartOffset(), 2 * 1024 * 1024);
  EXPECT_EQ(readExactly(device, 5000), data.mid(2 * 1024 * 1024, 5000));
  EXPECT_EQ(device.fetchCount(), 2);

  ASSERT_TRUE(device.seek(2 * 1024 * 1024 + 10000));  // near: served by the running fetch
  EXPECT_EQ(readExactly(device, 5000), data.mid(2 * 1024 * 1024 + 10000, 5000));
  EXPECT_EQ(device.fetchCount(), 2);

  ASSERT_TRUE(device.seek(data.size() - 1000));
  EXPECT_EQ(readExactly(device, 1000), data.right(1000));
  EXPECT_TRUE(device.atEnd());
  ASSERT_GE(ranges.size(), 3u);
  EXPECT_EQ(ranges[0], "bytes=0-");
  EXPECT_EQ(ranges[1], "bytes=2097152-");
}

TEST_F(RangeStreamDeviceTest, MissingResourceReportsAFailure) {
  RangeStreamDevice device(url("/missing.mp3"), 1000, 256 * 1024);
  QString failure;
  QObject::connect(&device, &RangeStreamDevice::failed, [&](const QString& text) { failure = text; });
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  ASSERT_TRUE(spinUntil([&] { return !failure.isEmpty(); }));
  EXPECT_EQ(failure, "HTTP status 404");
  EXPECT_TRUE(device.read(10).isEmpty());
}

}  // namespace
