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
#include "platform/foundation/Paths.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/FakeTransport.h"
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// The fill gives every pixel one colour, so a test can tell pictures apart by reading a single
// pixel. At four bytes a pixel, a 100 × 100 picture takes 40,000 bytes, which the memory budget
// test counts on.
QImage solid(int w, int h, QColor c) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(c);
  return image;
}

// Collects what a completion delivers. `type` starts as None, which is also what a network load
// reports, so `calls` has to be checked before the other fields mean anything.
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
    // Addresses given no reply, such as /missing.png, are the ones the tests expect to fail.
    fake->setReply("GET", "/cover.png", FakeTransport::Reply::with(200, encodePng(solid(8, 6, Qt::red))));
    // The status is 200 but the body is no picture, so the transfer succeeds and the decode is
    // what fails.
    fake->setReply("GET", "/broken.png", FakeTransport::Reply::with(200, "<html>"));
  }
  void TearDown() override { HttpTransport::install(nullptr); }

  // The returned completion holds a reference to `r`, so a Result must stay in scope until its
  // load has answered or has been cancelled. This is why the tests spin on `calls` before they
  // move on.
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
  // Built from the cache and the client, so it is declared after both and is destroyed before
  // them.
  ImageDownloader downloader{cache, client};
  const QUrl cover{"http://img.test/cover.png"};
};

TEST_F(ImageLoading, NetworkThenMemoryHitIsSynchronousAndDiskHitComesLater) {
  Result first;
  downloader.load(cover, 0, into(first));
  // A load that misses memory must not answer from inside load(); the answer needs the event loop,
  // which spinUntil turns.
  EXPECT_EQ(first.calls, 0);
  ASSERT_TRUE(spinUntil([&] { return first.calls == 1; }));
  EXPECT_EQ(first.type, ImageCacheType::None);
  EXPECT_EQ(first.image.size(), QSize(8, 6));
  EXPECT_TRUE(downloader.isCached(cover));

  Result memory;
  downloader.load(cover, 0, into(memory));
  EXPECT_EQ(memory.calls, 1);  // before load() returned
  EXPECT_EQ(memory.type, ImageCacheType::Memory);

  // Only the memory tier is emptied, so the next load has to find the copy on disk.
  cache.clearMemory();
  Result disk;
  downloader.load(cover, 0, into(disk));
  EXPECT_EQ(disk.calls, 0);
  ASSERT_TRUE(spinUntil([&] { return disk.calls == 1; }));
  EXPECT_EQ(disk.type, ImageCacheType::Disk);
  EXPECT_EQ(disk.image.pixelColor(0, 0), QColor(Qt::red));
  // Three loads have been answered by now, and only the first one reached the transport.
  EXPECT_EQ(fake->requestCount(), 1);

  Result refreshed;
  // The picture is in the cache at this point; the flag sends the load to the transport all the
  // same, which raises the count from 1 to 2.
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
  // Waiting on the pool blocks this thread without turning its event loop. The worker's part is
  // over afterwards, while anything it queued for the main thread has not run yet.
  QThreadPool::globalInstance()->waitForDone();
  bool removed = false;
  // Asked for before the event loop turns again, so the removal is already known when the queued
  // disk result is delivered.
  cache.removeImage(downloader.cacheKeyForURL(cover), [&] { removed = true; });
  ASSERT_TRUE(spinUntil([&] { return removed && disk.calls == 1; }));
  EXPECT_EQ(disk.type, ImageCacheType::Disk) << "the load asked before the removal still completes";
  // Putting the decoded picture into memory on delivery without regard to the removal would make
  // this true again.
  EXPECT_FALSE(downloader.isCached(cover)) << "the removed picture came back";

  // A later load goes to the network and caches again.
  Result again;
  downloader.load(cover, 0, into(again));
  ASSERT_TRUE(spinUntil([&] { return again.calls == 1; }));
  // One request for the first load and one for this one; the disk read in between made none.
  EXPECT_EQ(fake->requestCount(), 2);
  EXPECT_TRUE(downloader.isCached(cover));
}

TEST_F(ImageLoading, ConcurrentLoadsOfOneAddressShareOneTransfer) {
  Result a, b, c;
  downloader.load(cover, 0, into(a));
  downloader.load(cover, 0, into(b));
  auto cancelled = downloader.load(cover, 0, into(c));
  // Withdraws only this caller. The transfer it had joined goes on for the other two.
  cancelled->cancel();
  ASSERT_TRUE(spinUntil([&] { return a.calls == 1 && b.calls == 1; }));
  // Runs what is still queued, so a late answer to the cancelled load would be counted before the
  // check below.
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
  // Counted by address and not by caller: three loads of two addresses give 2.
  EXPECT_EQ(downloader.pendingCount(), 2);
  ASSERT_TRUE(spinUntil([&] { return a.calls == 1 && b.calls == 1 && broken.calls == 1; }));
  EXPECT_EQ(downloader.pendingCount(), 0) << "a failed picture is no longer pending";

  // A memory hit never pends; a disk read pends until it is decoded.
  Result memory;
  downloader.load(cover, 0, into(memory));
  // The answer came inside load(), so there is nothing left to wait for.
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
  // Two ways to fail: no reply is set for the first address, and the second arrives with status
  // 200 but cannot be decoded. Both have to end on the black list.
  for (const QUrl& url : {missing, broken}) {
    SCOPED_TRACE(url.toString().toStdString());
    // Starts the request count at zero for each address, so the counts below hold in both rounds.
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
    // A black-listed address still gets its one answer; only the request is left out.
    ASSERT_TRUE(spinUntil([&] { return again.calls == 1; }));
    EXPECT_EQ(fake->requestCount(), 1);  // not asked again

    Result retried;
    // The flag lets the load past the black list, so the transport is asked a second time.
    downloader.load(url, ImageRetryFailed, into(retried));
    ASSERT_TRUE(spinUntil([&] { return retried.calls == 1; }));
    EXPECT_EQ(fake->requestCount(), 2);
  }
}

TEST_F(ImageLoading, TheBlackListIsBounded) {
  int done = 0;
  // Runs from 0 to 1000 inclusive, which is 1001 failures: one more than the list is expected to
  // hold, so exactly the first address drops out.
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
  // Each entry is the colour of the first pixel and the flag asking for a cross-fade, in the order
  // the setter was called.
  std::vector<std::pair<QColor, bool>> shown;
  auto setter = [&](const QImage& image, bool animated) { shown.push_back({image.pixelColor(0, 0), animated}); };
  fake->setReply("GET", "/slow.png", FakeTransport::Reply::with(200, encodePng(solid(2, 2, Qt::blue))).silent());

  downloader.setImage(&view, 0, "http://img.test/slow.png", placeholder, 0, setter);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, QColor(Qt::gray));
  // Same view and same slot as the load before, so this one replaces it.
  downloader.setImage(&view, 0, "http://img.test/cover.png", placeholder, 0, setter);
  // The three entries are the placeholder of the slow load, the placeholder of this load and the
  // red cover. A blue entry would mean the replaced load still reached the view.
  ASSERT_TRUE(spinUntil([&] { return shown.size() == 3; }));
  EXPECT_EQ(shown[2], std::make_pair(QColor(Qt::red), true));  // network load: cross-fade

  // Memory hit: set before the call returns, without a fade.
  shown.clear();
  // Uses another slot of the same view. The cover is in memory from the step above, so the picture
  // comes at once and no placeholder is shown before it.
  downloader.setImage(&view, 1, "http://img.test/cover.png", placeholder, ImageDelayPlaceholder, setter);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(QColor(Qt::red), false));

  // Delayed placeholder: only after the failure.
  shown.clear();
  // No reply is set for this address, so the load fails, and the failure is what brings the
  // placeholder out.
  downloader.setImage(&view, 2, "http://img.test/nothing.png", placeholder, ImageDelayPlaceholder, setter);
  EXPECT_TRUE(shown.empty());
  ASSERT_TRUE(spinUntil([&] { return shown.size() == 1; }));
  EXPECT_EQ(shown[0].first, QColor(Qt::gray));

  // Outside text with spaces and CJK characters is escaped before it is fetched.
  shown.clear();
  downloader.setImage(&view, 3, " http://img.test/封面 1.png", placeholder, ImageDelayPlaceholder, setter);
  ASSERT_TRUE(spinUntil([&] { return shown.size() == 1; }));
  // The leading space is trimmed, the inner one becomes %20, and each CJK character becomes its
  // three UTF-8 bytes. The fetch itself fails, which is why the wait above ends on a placeholder.
  EXPECT_EQ(fake->requests().back().url.toEncoded(), "http://img.test/%E5%B0%81%E9%9D%A2%201.png");

  // A view that went away receives nothing.
  auto gone = std::make_unique<QObject>();
  int calls = 0;
  // The query makes this a new address for the cache, so the load cannot be answered from memory
  // before the view is destroyed.
  downloader.setImage(gone.get(), 0, "http://img.test/cover.png?v=2", placeholder, ImageDelayPlaceholder,
                      [&](const QImage&, bool) { ++calls; });
  gone.reset();
  Result witness;  // shares the transfer, so it finishes with the bound load
  downloader.load(QUrl("http://img.test/cover.png?v=2"), 0, into(witness));
  ASSERT_TRUE(spinUntil([&] { return witness.calls == 1; }));
  EXPECT_FALSE(witness.image.isNull());
  // The witness has its picture, so the shared transfer did finish; the setter bound to the
  // destroyed view was passed over.
  EXPECT_EQ(calls, 0);
}

// A BMP header stating `width` × `height` and no pixels after it.
QByteArray bmpHeader(qint32 width, qint32 height) {
  // 14 bytes of file header and 40 of info header. Fields not set below stay zero.
  QByteArray header(54, '\0');
  header[0] = 'B', header[1] = 'M';
  const auto put = [&header](int at, qint32 value) {
    // BMP numbers are little-endian, low byte first: 20000 is 0x4E20 and is written as 20 4E 00
    // 00.
    for (int i = 0; i < 4; ++i) header[at + i] = char((value >> (8 * i)) & 0xff);
  };
  // In order: where the pixels start, the size of the info header, the width and the height.
  put(10, 54), put(14, 40), put(18, width), put(22, height);
  // One colour plane and 24 bits a pixel.
  header[26] = 1, header[28] = 24;
  return header;
}

TEST_F(ImageLoading, BytesComeAsFetchedWithoutADecodeAndABrokenReplyFails) {
  // Made the same way as the reply set in SetUp(), so the comparisons below are byte for byte.
  const QByteArray served = encodePng(solid(8, 6, Qt::red));
  struct Bytes {
    int calls = 0;
    QByteArray data;
    std::optional<NetError> error;
  };
  // Hides the fixture's into() inside this test, so the picture load below has to say
  // `this->into`.
  const auto into = [](Bytes& b) {
    return [&b](const QByteArray& data, const std::optional<NetError>& error, const QUrl&) {
      ++b.calls, b.data = data, b.error = error;
    };
  };
  // With a picture load of the same address in flight: one transfer answers both.
  Bytes fetched;
  Result picture;
  downloader.loadData(cover, 0, into(fetched));
  downloader.load(cover, 0, this->into(picture));
  ASSERT_TRUE(spinUntil([&] { return fetched.calls == 1 && picture.calls == 1; }));
  EXPECT_FALSE(fetched.error.has_value());
  EXPECT_EQ(fetched.data, served);
  EXPECT_EQ(picture.image.size(), QSize(8, 6));
  EXPECT_EQ(fake->requestCount(), 1);
  // The disk tier keeps the reply's own bytes, not a new encoding of the decoded picture. A
  // missing file reads as empty and fails the comparison.
  EXPECT_EQ(files::readAll(cache.diskPathForKey(downloader.cacheKeyForURL(cover))).value_or(QByteArray()), served);

  // Alone, nothing is decoded into memory; a disk copy answers without a transfer.
  cache.clearMemory();
  Bytes fromDisk;
  downloader.loadData(cover, 0, into(fromDisk));
  ASSERT_TRUE(spinUntil([&] { return fromDisk.calls == 1; }));
  EXPECT_EQ(fromDisk.data, served);
  EXPECT_EQ(fake->requestCount(), 1);
  // Memory was cleared just before, so a cost of zero shows that no decoded picture was put there.
  EXPECT_EQ(cache.memoryCost(), 0);
  Bytes refreshed;
  downloader.loadData(cover, ImageRefreshCached, into(refreshed));
  ASSERT_TRUE(spinUntil([&] { return refreshed.calls == 1; }));
  EXPECT_EQ(fake->requestCount(), 2);
  EXPECT_EQ(cache.memoryCost(), 0);

  // No picture, a header without a picture's format, a hostile size: failed, not stored,
  // not asked again unless retried.
  fake->setReply("GET", "/empty.png", FakeTransport::Reply::with(200, QByteArray()));
  // A reply of 54 bytes that claims 400 million pixels, about 1.6 GB at four bytes each. It has to
  // be refused on the header alone.
  fake->setReply("GET", "/huge.bmp", FakeTransport::Reply::with(200, bmpHeader(20000, 20000)));
  fake->setReply("GET", "/flat.bmp", FakeTransport::Reply::with(200, bmpHeader(0, 40)));
  for (const char* path : {"/broken.png", "/empty.png", "/huge.bmp", "/flat.bmp"}) {
    SCOPED_TRACE(path);
    const QUrl url(QStringLiteral("http://img.test") + path);
    // The count runs on through the loop, so each round compares with its own start.
    const int before = fake->requestCount();
    Bytes broken;
    downloader.loadData(url, 0, into(broken));
    ASSERT_TRUE(spinUntil([&] { return broken.calls == 1; }));
    ASSERT_TRUE(broken.error.has_value());
    EXPECT_EQ(broken.error->kind, NetError::Kind::Decoding);
    EXPECT_TRUE(broken.data.isEmpty());
    EXPECT_FALSE(downloader.isCached(url));
    EXPECT_TRUE(downloader.isFailed(url));
    Bytes again, retried;
    downloader.loadData(url, 0, into(again));
    ASSERT_TRUE(spinUntil([&] { return again.calls == 1; }));
    // Of the first two loads only the first made a request; the second was answered from the black
    // list.
    EXPECT_EQ(fake->requestCount(), before + 1);
    downloader.loadData(url, ImageRetryFailed, into(retried));
    ASSERT_TRUE(spinUntil([&] { return retried.calls == 1; }));
    EXPECT_EQ(fake->requestCount(), before + 2);
  }

  // A cancelled load hears nothing; the transfer still serves the others.
  const QUrl other("http://img.test/cover.png?v=3");
  Bytes cancelled, witness;
  // Cancelled before the event loop turns, so its completion must stay silent even though the next
  // load of the address succeeds.
  downloader.loadData(other, 0, into(cancelled))->cancel();
  downloader.loadData(other, 0, into(witness));
  ASSERT_TRUE(spinUntil([&] { return witness.calls == 1; }));
  test::drainMainQueue();
  EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(ImageLoading, ASizedLoadDecodesToCoverTheShownSizeUnderAKeyOfItsOwn) {
  const QByteArray served = encodePng(solid(400, 200, Qt::blue));
  fake->setReply("GET", "/wide.png", FakeTransport::Reply::with(200, served));
  const QUrl wide("http://img.test/wide.png");
  // Two sizes asked for while the one transfer is on its way.
  Result small, tall;
  downloader.load(wide, 0, into(small), QSize(100, 100));
  downloader.load(wide, 0, into(tall), QSize(50, 150));
  ASSERT_TRUE(spinUntil([&] { return small.calls == 1 && tall.calls == 1; }));
  EXPECT_EQ(fake->requestCount(), 1);
  // The larger of the two ratios decides: 100/400 and 100/200 give 0.5, so 400 × 200 becomes 200 ×
  // 100. For 50 × 150 the ratios are 0.125 and 0.75, which gives 300 × 150.
  EXPECT_EQ(small.image.size(), QSize(200, 100));  // covers 100 × 100, the aspect kept
  EXPECT_EQ(tall.image.size(), QSize(300, 150));
  EXPECT_EQ(small.image.pixelColor(100, 50), QColor(Qt::blue));
  // Memory holds the two scaled pictures and nothing else.
  EXPECT_EQ(cache.memoryCost(), imageCost(small.image) + imageCost(tall.image));
  EXPECT_TRUE(cache.imageFromMemoryCache(downloader.cacheKeyForURL(wide)).isNull()) << "the whole picture was kept";
  EXPECT_EQ(files::readAll(cache.diskPathForKey(downloader.cacheKeyForURL(wide))).value_or(QByteArray()), served);

  // The same size again: a memory hit. Other sizes: from the disk copy, never enlarged.
  Result hit;
  downloader.load(wide, 0, into(hit), QSize(100, 100));
  EXPECT_EQ(hit.calls, 1);
  EXPECT_EQ(hit.type, ImageCacheType::Memory);
  // An empty size is no size: the whole picture, kept under the address's own key.
  const struct {
    QSize shown;
    QSize decoded;
    ImageCacheType from;
  } sizes[] = {{QSize(40, 10), QSize(40, 20), ImageCacheType::Disk},
               {QSize(800, 50), QSize(400, 200), ImageCacheType::Disk},
               {QSize(), QSize(400, 200), ImageCacheType::Disk},
               {QSize(0, 30), QSize(400, 200), ImageCacheType::Memory}};
  // The order of the rows matters. 40 × 10 scales by 0.1 to 40 × 20. 800 × 50 would need a factor
  // of 2, so the picture stays 400 × 200, but under its own key. The first empty size therefore
  // still reads from disk, and the second finds that whole picture in memory.
  for (const auto& c : sizes) {
    SCOPED_TRACE(testing::Message() << c.shown.width() << "x" << c.shown.height());
    Result r;
    downloader.load(wide, 0, into(r), c.shown);
    ASSERT_TRUE(spinUntil([&] { return r.calls == 1; }));
    EXPECT_EQ(r.type, c.from);
    EXPECT_EQ(r.image.size(), c.decoded);
    EXPECT_FALSE(cache.imageFromMemoryCache(downloader.memoryKeyForURL(wide, c.shown)).isNull());
  }
  // All sizes were made from the one transfer at the top.
  EXPECT_EQ(fake->requestCount(), 1);
}

TEST_F(ImageLoading, CacheKeyFilterMapsProxyAddressesToTheirOrigin) {
  // Set before the load, so the cover is stored under the filtered key and the later lookup is
  // made the same way.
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
  // The shared cache lives as long as the process, so whatever earlier users left in it is cleared
  // first.
  cache.clearMemory();
  // Room for exactly three pictures of 100 × 100 at four bytes a pixel: 120,000 bytes.
  cache.setMaxMemoryCost(3 * 100 * 100 * 4);
  // The fourth picture would bring the cost to 160,000 bytes, so storing "3" pushes "0" out.
  for (int i = 0; i < 4; ++i) cache.storeInMemory(QString::number(i), solid(100, 100, Qt::green));
  EXPECT_LE(cache.memoryCost(), 3 * 100 * 100 * 4);
  EXPECT_TRUE(cache.imageFromMemoryCache("0").isNull());  // least recently used went first
  EXPECT_FALSE(cache.imageFromMemoryCache("3").isNull());
  cache.storeInMemory("huge", solid(400, 400, Qt::green));
  EXPECT_TRUE(cache.imageFromMemoryCache("huge").isNull());  // larger than the budget: not kept
  Application::shared().memoryWarning();
  EXPECT_EQ(cache.memoryCost(), 0);
  // Gives the shared cache a roomy budget again; the small one would otherwise stay in force for
  // later tests in the process.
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

  // The largest possible age stands for "keep for ever". Arithmetic on it must not overflow and
  // make old files look expired.
  cache.setMaxCacheAge(std::numeric_limits<qint64>::max());
  QFile file(cache.diskPathForKey("b"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Back-dates the file so that its age can be tested without waiting. The file has to be open for
  // the time to be set.
  file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC), QFileDevice::FileModificationTime);
  file.close();
  cache.cleanDisk();
  EXPECT_TRUE(cache.diskImageExists("b"));  // never expires
  cache.setMaxCacheAge(3600);
  cache.cleanDisk();
  EXPECT_FALSE(cache.diskImageExists("b"));

  bool removed = false;
  // The flag takes its value from a look at the disk inside the callback, so it turns true only if
  // the file was already gone when the callback ran.
  cache.removeImage("a", [&] { removed = !cache.diskImageExists("a"); });
  // The memory copy is gone as soon as removeImage() returns, ahead of the callback.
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
  const struct {
    QSize bound;
    Qt::AspectRatioMode mode;
    QSize decoded;
  } scaled[] = {{QSize(100, 100), Qt::KeepAspectRatio, QSize(100, 50)},
                {QSize(100, 100), Qt::KeepAspectRatioByExpanding, QSize(200, 100)},
                {QSize(300, 300), Qt::KeepAspectRatioByExpanding, QSize(400, 200)},  // never enlarged
                {QSize(500, 100), Qt::KeepAspectRatio, QSize(200, 100)},
                {QSize(500, 300), Qt::KeepAspectRatio, QSize(400, 200)},
                {QSize(), Qt::KeepAspectRatio, QSize(400, 200)}};
  // KeepAspectRatio takes the smaller ratio and the expanding mode the larger: for 100 × 100 these
  // are 0.25 and 0.5, giving 100 × 50 and 200 × 100. A ratio above 1, such as 1.25 for 500 × 300,
  // leaves the picture as it is, and an invalid bound sets no limit.
  for (const auto& c : scaled) {
    EXPECT_EQ(decodeImage(best, c.bound, c.mode).image.size(), c.decoded)
        << c.bound.width() << "x" << c.bound.height() << " mode " << int(c.mode);
  }
  EXPECT_EQ(pictureSize(best), QSize(400, 200));

  // A camera picture: EXIF orientation 6 (rotate 90°) in an APP1 segment after SOI.
  const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\0\x01", 2) +
                          QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) + QByteArray(4, '\0');
  const QByteArray app1Payload = QByteArray("Exif\0\0", 6) + tiff;
  // A JPEG segment length counts its own two bytes: 6 + 26 bytes of payload give 34, written high
  // byte first as 00 22.
  const int length = int(app1Payload.size()) + 2;
  const QByteArray app1 = QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + app1Payload;
  // The first two bytes are the start marker, and the new segment has to come directly after it.
  const QByteArray rotated = best.left(2) + app1 + best.mid(2);
  const DecodedImage decoded = decodeImage(rotated);
  EXPECT_EQ(decoded.orientation, 6);
  EXPECT_EQ(decoded.image.size(), QSize(400, 200));  // read, not applied

  EXPECT_TRUE(decodeImage("not an image").image.isNull());
  EXPECT_FALSE(pictureSize("not an image").isValid());
  // The start marker alone carries no dimensions, so the size must come back invalid.
  EXPECT_FALSE(pictureSize(best.left(2)).isValid());
  const QImage dot = imageWithColor(QColor(10, 20, 30));
  EXPECT_EQ(dot.size(), QSize(1, 1));
  // PNG is lossless, so the colour can be compared exactly.
  EXPECT_EQ(decodeImage(encodePng(dot)).image.pixelColor(0, 0), QColor(10, 20, 30));
}

}  // namespace
