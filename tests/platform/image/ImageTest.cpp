// Image loading through the tiers: memory hits are synchronous, disk hits come a turn
// later, concurrent loads share one transfer, failures are black-listed, a new load on a
// view slot cancels the previous one; the memory tier stays within its budget.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QObject>
#include <QThreadPool>

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/FakeTransport.h"
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

QImage solid(int w, int h, QColor c) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(c);
  return image;
}

struct Result {
  int calls = 0;
  QImage image;
  std::optional<NetError> error;
  ImageCacheType type = ImageCacheType::None;
};

class ImageLoading : public testing::Test {
 protected:
  void SetUp() override {
    HttpTransport::install(fake);
    fake->setReply("GET", "/cover.png", FakeTransport::Reply::with(200, encodePng(solid(8, 6, Qt::red))));
    fake->setReply("GET", "/broken.png", FakeTransport::Reply::with(200, "<html>"));
  }
  void TearDown() override { HttpTransport::install(nullptr); }

  ImageDownloader::Completion into(Result& r) {
    return [&r](const QImage& image, const std::optional<NetError>& error, ImageCacheType type, const QUrl&) {
      ++r.calls;
      r.image = image;
      r.error = error;
      r.type = type;
    };
  }

  std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
  ImageCache cache;
  HttpClient client;
  ImageDownloader downloader{cache, client};
  const QUrl cover{"http://img.test/cover.png"};
};

TEST_F(ImageLoading, NetworkThenMemoryHitIsSynchronousAndDiskHitComesLater) {
  Result first;
  downloader.load(cover, 0, into(first));
  EXPECT_EQ(first.calls, 0);
  ASSERT_TRUE(spinUntil([&] { return first.calls == 1; }));
  EXPECT_EQ(first.type, ImageCacheType::None);
  EXPECT_EQ(first.image.size(), QSize(8, 6));
  EXPECT_TRUE(downloader.isCached(cover));

  Result memory;
  downloader.load(cover, 0, into(memory));
  EXPECT_EQ(memory.calls, 1);  // before load() returned
  EXPECT_EQ(memory.type, ImageCacheType::Memory);

  cache.clearMemory();
  Result disk;
  downloader.load(cover, 0, into(disk));
  EXPECT_EQ(disk.calls, 0);
  ASSERT_TRUE(spinUntil([&] { return disk.calls == 1; }));
  EXPECT_EQ(disk.type, ImageCacheType::Disk);
  EXPECT_EQ(disk.image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(fake->requestCount(), 1);

  Result refreshed;
  downloader.load(cover, ImageRefreshCached, into(refreshed));
  ASSERT_TRUE(spinUntil([&] { return refreshed.calls == 1; }));
  EXPECT_EQ(fake->requestCount(), 2);
}

TEST_F(ImageLoading, ARemovalWhileTheDiskCopyIsReadIsNotUndone) {
  Result first;
  downloader.load(cover, 0, into(first));
  ASSERT_TRUE(spinUntil([&] { return first.calls == 1; }));
  cache.clearMemory();

  // The disk copy is read and decoded, and its hand-back to the main thread waits while
  // the picture is removed.
  Result disk;
  downloader.load(cover, 0, into(disk));
  QThreadPool::globalInstance()->waitForDone();
  bool removed = false;
  cache.removeImage(downloader.cacheKeyForURL(cover), [&] { removed = true; });
  ASSERT_TRUE(spinUntil([&] { return removed && disk.calls == 1; }));
  EXPECT_EQ(disk.type, ImageCacheType::Disk) << "the load asked before the removal still completes";
  EXPECT_FALSE(downloader.isCached(cover)) << "the removed picture came back";

  // A later load goes to the network and caches again.
  Result again;
  downloader.load(cover, 0, into(again));
  ASSERT_TRUE(spinUntil([&] { return again.calls == 1; }));
  EXPECT_EQ(fake->requestCount(), 2);
  EXPECT_TRUE(downloader.isCached(cover));
}

TEST_F(ImageLoading, ConcurrentLoadsOfOneAddressShareOneTransfer) {
  Result a, b, c;
  downloader.load(cover, 0, into(a));
  downloader.load(cover, 0, into(b));
  auto cancelled = downloader.load(cover, 0, into(c));
  cancelled->cancel();
  ASSERT_TRUE(spinUntil([&] { return a.calls == 1 && b.calls == 1; }));
  test::drainMainQueue();
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(fake->requestCount(), 1);
  EXPECT_EQ(downloader.transferCount(), 1);
}

TEST_F(ImageLoading, PendingCountHoldsEveryUnansweredPictureUntilItsAnswer) {
  // Two loads of one address and one of a broken picture: two transfers pending.
  Result a, b, broken;
  downloader.load(cover, 0, into(a));
  downloader.load(cover, 0, into(b));
  downloader.load(QUrl("http://img.test/broken.png"), 0, into(broken));
  EXPECT_EQ(downloader.pendingCount(), 2);
  ASSERT_TRUE(spinUntil([&] { return a.calls == 1 && b.calls == 1 && broken.calls == 1; }));
  EXPECT_EQ(downloader.pendingCount(), 0) << "a failed picture is no longer pending";

  // A memory hit never pends; a disk read pends until it is decoded.
  Result memory;
  downloader.load(cover, 0, into(memory));
  EXPECT_EQ(downloader.pendingCount(), 0);
  cache.clearMemory();
  Result disk;
  downloader.load(cover, 0, into(disk));
  EXPECT_EQ(downloader.pendingCount(), 1);
  ASSERT_TRUE(spinUntil([&] { return disk.calls == 1; }));
  EXPECT_EQ(downloader.pendingCount(), 0);
}

TEST_F(ImageLoading, FailedAddressesAreBlackListedUntilRetried) {
  const QUrl missing("http://img.test/missing.png");
  const QUrl broken("http://img.test/broken.png");
  for (const QUrl& url : {missing, broken}) {
    SCOPED_TRACE(url.toString().toStdString());
    fake->clearRecord();
    Result r;
    downloader.load(url, 0, into(r));
    ASSERT_TRUE(spinUntil([&] { return r.calls == 1; }));
    EXPECT_TRUE(r.image.isNull());
    ASSERT_TRUE(r.error.has_value());
    EXPECT_TRUE(downloader.isFailed(url));
    EXPECT_FALSE(downloader.isCached(url));

    Result again;
    downloader.load(url, 0, into(again));
    ASSERT_TRUE(spinUntil([&] { return again.calls == 1; }));
    EXPECT_EQ(fake->requestCount(), 1);  // not asked again

    Result retried;
    downloader.load(url, ImageRetryFailed, into(retried));
    ASSERT_TRUE(spinUntil([&] { return retried.calls == 1; }));
    EXPECT_EQ(fake->requestCount(), 2);
  }
}

TEST_F(ImageLoading, TheBlackListIsBounded) {
  int done = 0;
  for (int i = 0; i <= 1000; ++i) {
    downloader.load(QUrl(QStringLiteral("http://img.test/missing%1.png").arg(i)), 0,
                    [&](const QImage&, const std::optional<NetError>&, ImageCacheType, const QUrl&) { ++done; });
  }
  ASSERT_TRUE(spinUntil([&] { return done == 1001; }));
  EXPECT_FALSE(downloader.isFailed(QUrl("http://img.test/missing0.png")));  // the oldest went first
  EXPECT_TRUE(downloader.isFailed(QUrl("http://img.test/missing1.png")));
  EXPECT_TRUE(downloader.isFailed(QUrl("http://img.test/missing1000.png")));
}

TEST_F(ImageLoading, ViewBindingShowsPlaceholderAndANewLoadCancelsThePrevious) {
  QObject view;
  const QImage placeholder = imageWithColor(Qt::gray);
  std::vector<std::pair<QColor, bool>> shown;
  auto setter = [&](const QImage& image, bool animated) { shown.push_back({image.pixelColor(0, 0), animated}); };
  fake->setReply("GET", "/slow.png", FakeTransport::Reply::with(200, encodePng(solid(2, 2, Qt::blue))).silent());

  downloader.setImage(&view, 0, "http://img.test/slow.png", placeholder, 0, setter);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, QColor(Qt::gray));
  downloader.setImage(&view, 0, "http://img.test/cover.png", placeholder, 0, setter);
  ASSERT_TRUE(spinUntil([&] { return shown.size() == 3; }));
  EXPECT_EQ(shown[2], std::make_pair(QColor(Qt::red), true));  // network load: cross-fade

  // Memory hit: set before the call returns, without a fade.
  shown.clear();
  downloader.setImage(&view, 1, "http://img.test/cover.png", placeholder, ImageDelayPlaceholder, setter);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(QColor(Qt::red), false));

  // Delayed placeholder: only after the failure.
  shown.clear();
  downloader.setImage(&view, 2, "http://img.test/nothing.png", placeholder, ImageDelayPlaceholder, setter);
  EXPECT_TRUE(shown.empty());
  ASSERT_TRUE(spinUntil([&] { return shown.size() == 1; }));
  EXPECT_EQ(shown[0].first, QColor(Qt::gray));

  // Outside text with spaces and CJK characters is escaped before it is fetched.
  shown.clear();
  downloader.setImage(&view, 3, " http://img.test/封面 1.png", placeholder, ImageDelayPlaceholder, setter);
  ASSERT_TRUE(spinUntil([&] { return shown.size() == 1; }));
  EXPECT_EQ(fake->requests().back().url.toEncoded(), "http://img.test/%E5%B0%81%E9%9D%A2%201.png");

  // A view that went away receives nothing.
  auto gone = std::make_unique<QObject>();
  int calls = 0;
  downloader.setImage(gone.get(), 0, "http://img.test/cover.png?v=2", placeholder, ImageDelayPlaceholder,
                      [&](const QImage&, bool) { ++calls; });
  gone.reset();
  Result witness;  // shares the transfer, so it finishes with the bound load
  downloader.load(QUrl("http://img.test/cover.png?v=2"), 0, into(witness));
  ASSERT_TRUE(spinUntil([&] { return witness.calls == 1; }));
  EXPECT_FALSE(witness.image.isNull());
  EXPECT_EQ(calls, 0);
}

TEST_F(ImageLoading, CacheKeyFilterMapsProxyAddressesToTheirOrigin) {
  downloader.setCacheKeyFilter([](const QUrl& url) {
    const QStringList pieces = url.query(QUrl::FullyEncoded).split('&');
    if (pieces.size() >= 2 && pieces[0].startsWith("xyz=") && pieces[1].startsWith("url=")) return pieces[1].mid(4);
    return url.toString(QUrl::FullyEncoded);
  });
  Result r;
  downloader.load(cover, 0, into(r));
  ASSERT_TRUE(spinUntil([&] { return r.calls == 1; }));
  EXPECT_TRUE(downloader.isCached(QUrl("http://proxy.test/p?xyz=auth&url=http://img.test/cover.png")));
}

TEST(ImageCacheTest, MemoryTierStaysWithinBudgetAndEmptiesOnWarning) {
  ImageCache& cache = ImageCache::shared();
  cache.clearMemory();
  cache.setMaxMemoryCost(3 * 100 * 100 * 4);
  for (int i = 0; i < 4; ++i) cache.storeInMemory(QString::number(i), solid(100, 100, Qt::green));
  EXPECT_LE(cache.memoryCost(), 3 * 100 * 100 * 4);
  EXPECT_TRUE(cache.imageFromMemoryCache("0").isNull());  // least recently used went first
  EXPECT_FALSE(cache.imageFromMemoryCache("3").isNull());
  cache.storeInMemory("huge", solid(400, 400, Qt::green));
  EXPECT_TRUE(cache.imageFromMemoryCache("huge").isNull());  // larger than the budget: not kept
  Application::shared().memoryWarning();
  EXPECT_EQ(cache.memoryCost(), 0);
  cache.setMaxMemoryCost(64 * 1024 * 1024);
}

TEST(ImageCacheTest, DiskTierRemovalClearingAndAge) {
  ImageCache cache;
  const QImage image = solid(4, 4, Qt::yellow);
  cache.store("a", image, encodePng(image));
  cache.store("b", image, encodePng(image));
  EXPECT_TRUE(cache.diskImageExists("a"));
  EXPECT_TRUE(cache.diskPathForKey("a").endsWith("/imageCaches/0cc175b9c0f1b6a831c399e269772661"));
  EXPECT_GT(cache.diskSize(), 0);

  cache.setMaxCacheAge(std::numeric_limits<qint64>::max());
  QFile file(cache.diskPathForKey("b"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC), QFileDevice::FileModificationTime);
  file.close();
  cache.cleanDisk();
  EXPECT_TRUE(cache.diskImageExists("b"));  // never expires
  cache.setMaxCacheAge(3600);
  cache.cleanDisk();
  EXPECT_FALSE(cache.diskImageExists("b"));

  bool removed = false;
  cache.removeImage("a", [&] { removed = !cache.diskImageExists("a"); });
  EXPECT_TRUE(cache.imageFromMemoryCache("a").isNull());
  ASSERT_TRUE(spinUntil([&] { return removed; }));

  cache.store("c", image, encodePng(image));
  bool cleared = false;
  cache.clearDisk([&] { cleared = true; });
  ASSERT_TRUE(spinUntil([&] { return cleared; }));
  EXPECT_EQ(cache.diskCount(), 0);
}

TEST(ImageCodecTest, ScaledDecodeOrientationAndJpegQuality) {
  QImage photo(400, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) photo.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y % 256));
  const QByteArray best = encodeJpeg(photo, 1.0), small = encodeJpeg(photo, 0.2);
  EXPECT_LT(small.size(), best.size());
  EXPECT_EQ(decodeImage(best, QSize(100, 100)).image.size(), QSize(100, 50));
  EXPECT_EQ(decodeImage(best).image.size(), QSize(400, 200));

  // A camera picture: EXIF orientation 6 (rotate 90°) in an APP1 segment after SOI.
  const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\0\x01", 2) +
                          QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) + QByteArray(4, '\0');
  const QByteArray app1Payload = QByteArray("Exif\0\0", 6) + tiff;
  const int length = int(app1Payload.size()) + 2;
  const QByteArray app1 = QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + app1Payload;
  const QByteArray rotated = best.left(2) + app1 + best.mid(2);
  const DecodedImage decoded = decodeImage(rotated);
  EXPECT_EQ(decoded.orientation, 6);
  EXPECT_EQ(decoded.image.size(), QSize(400, 200));  // read, not applied

  EXPECT_TRUE(decodeImage("not an image").image.isNull());
  const QImage dot = imageWithColor(QColor(10, 20, 30));
  EXPECT_EQ(dot.size(), QSize(1, 1));
  EXPECT_EQ(decodeImage(encodePng(dot)).image.pixelColor(0, 0), QColor(10, 20, 30));
}

}  // namespace
