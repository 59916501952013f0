// The app's image cache: the proxy key rule, the memory and disk tiers of images loaded
// from the local service, removal, clearing, and no expiry by age.
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>
#include <limits>

#include "data/ZQImageCacheManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageDownloader.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

TEST(ImageCacheKey, ProxyFormKeysByItsDecodedOrigin) {
  const QString origin = QStringLiteral("http://img.test/cover.png?w=100&h=80");
  struct Case {
    QString address;
    QString key;
  };
  const Case cases[] = {
      // Proxy form with the origin percent-encoded: the whole origin, "&" included.
      {"http://proxy.test/?xyz=abc&url=" + encoded(origin), QUrl(origin).toString(QUrl::FullyEncoded)},
      // Two different origins that share a prefix up to their own "&" get two keys.
      {"http://proxy.test/?xyz=abc&url=" + encoded("http://img.test/cover.png?w=100&h=90"),
       QStringLiteral("http://img.test/cover.png?w=100&h=90")},
      // An origin written unescaped still keys by the second piece, up to the next "&".
      {"http://proxy.test/?xyz=abc&url=http://img.test/a.png?s=1&y=2", "http://img.test/a.png?s=1"},
      // A non-ASCII origin keys as it does when loaded directly.
      {"http://proxy.test/?xyz=abc&url=" + encoded("http://img.test/封面 1.png"),
       QUrl("http://img.test/封面 1.png").toString(QUrl::FullyEncoded)},
      // Pieces in the other order, one piece, or no query: the address itself.
      {"http://proxy.test/?url=http://img.test/a.png&xyz=abc", "http://proxy.test/?url=http://img.test/a.png&xyz=abc"},
      {"http://proxy.test/?xyz=abc", "http://proxy.test/?xyz=abc"},
      {"http://img.test/a.png", "http://img.test/a.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQImageCacheManager::cacheKeyForUrl(QUrl(c.address, QUrl::StrictMode)), c.key) << c.address.toStdString();
  }
}

class ImageCacheManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.isRunning());
    ZQImageCacheManager::shareManager().configureImageCache();
    ImageCache::shared().clearMemory();
  }
  QString cover(int n) const { return service.baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(n); }
  // Loads through the shared downloader; returns how the image came.
  ImageCacheType load(const QString& address) {
    // Held by the completion, so a load that ends after the wait gave up finds it alive.
    struct Loaded {
      bool done = false;
      ImageCacheType type = ImageCacheType::None;
      QImage image;
    };
    const auto out = std::make_shared<Loaded>();
    const auto load = ImageDownloader::shared().load(
        QUrl(address), 0, [out](const QImage& i, const std::optional<NetError>&, ImageCacheType t, const QUrl&) {
          out->image = i;
          out->type = t;
          out->done = true;
        });
    if (!spinUntil([&] { return out->done; }) && load) load->cancel();
    EXPECT_TRUE(out->done) << address.toStdString();
    EXPECT_FALSE(out->image.isNull()) << address.toStdString();
    return out->type;
  }
  QString key(const QString& address) { return ImageDownloader::shared().cacheKeyForURL(QUrl(address)); }

  test::LocalService service;
  ZQImageCacheManager& manager = ZQImageCacheManager::shareManager();
};

TEST_F(ImageCacheManagerTest, SecondLoadHitsMemoryAndARestartHitsDisk) {
  EXPECT_FALSE(manager.checkImageCacheWithUrl(cover(1)));
  EXPECT_TRUE(manager.imageFromCacheWithUrl(cover(1)).isNull());
  EXPECT_EQ(load(cover(1)), ImageCacheType::None);
  EXPECT_EQ(load(cover(1)), ImageCacheType::Memory);
  EXPECT_TRUE(manager.checkImageCacheWithUrl(cover(1)));

  // A new process starts with an empty memory tier and finds the file on disk.
  ImageCache restarted;
  EXPECT_TRUE(restarted.imageFromMemoryCache(key(cover(1))).isNull());
  EXPECT_FALSE(restarted.imageFromDiskCache(key(cover(1))).isNull());
  ImageCache::shared().clearMemory();
  EXPECT_TRUE(manager.checkImageCacheWithUrl(cover(1)));
  EXPECT_FALSE(manager.imageFromCacheWithUrl(cover(1)).isNull());
  ImageCache::shared().clearMemory();
  EXPECT_EQ(load(cover(1)), ImageCacheType::Disk);
}

TEST_F(ImageCacheManagerTest, ProxyAndOriginAddressesFindEachOthersImages) {
  // The local service stands in for both the proxy and the origin: it serves the file
  // whatever the query says.
  const QString viaProxy = cover(2) + "?xyz=abc&url=" + encoded(cover(3));
  EXPECT_EQ(load(viaProxy), ImageCacheType::None);
  EXPECT_TRUE(manager.checkImageCacheWithUrl(cover(3)));
  EXPECT_FALSE(manager.checkImageCacheWithUrl(cover(2)));

  EXPECT_EQ(load(cover(1)), ImageCacheType::None);
  EXPECT_TRUE(manager.checkImageCacheWithUrl(cover(2) + "?xyz=other&url=" + encoded(cover(1))));
  EXPECT_EQ(load(cover(3) + "?xyz=zzz&url=" + encoded(cover(1))), ImageCacheType::Memory);
}

TEST_F(ImageCacheManagerTest, RemovalCompletesOnMainAfterTheFileIsGone) {
  load(cover(1));
  const QString file = ImageCache::diskPathForKey(key(cover(1)));
  ASSERT_TRUE(QFile::exists(file));
  bool done = false;
  bool onMain = false;
  bool fileGone = false;
  manager.removeImageCacheWithUrl(cover(1), [&] {
    done = true;
    onMain = isMainThread();
    fileGone = !QFile::exists(file);
  });
  EXPECT_TRUE(ImageCache::shared().imageFromMemoryCache(key(cover(1))).isNull());
  ASSERT_TRUE(spinUntil([&] { return done; }));
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(fileGone);
  EXPECT_FALSE(manager.checkImageCacheWithUrl(cover(1)));

  // Not cached, or not an address at all: the completion still comes.
  int calls = 0;
  manager.removeImageCacheWithUrl(cover(2), [&] { ++calls; });
  manager.removeImageCacheWithUrl(QStringLiteral("http://[::1"), [&] { ++calls; });
  EXPECT_TRUE(spinUntil([&] { return calls == 2; }));
  EXPECT_FALSE(manager.checkImageCacheWithUrl(QStringLiteral("http://[::1")));
  EXPECT_TRUE(manager.imageFromCacheWithUrl(QString()).isNull());
}

TEST_F(ImageCacheManagerTest, CleaningEmptiesMemoryAtOnceAndDiskSoonAfter) {
  load(cover(1));
  load(cover(2));
  ASSERT_EQ(ImageCache::shared().diskCount(), 2);
  manager.cleanImageCache();
  EXPECT_EQ(ImageCache::shared().memoryCost(), 0);
  EXPECT_TRUE(spinUntil([] { return ImageCache::shared().diskCount() == 0; }));
  EXPECT_FALSE(manager.checkImageCacheWithUrl(cover(1)));
  EXPECT_EQ(load(cover(1)), ImageCacheType::None);
}

TEST_F(ImageCacheManagerTest, NothingExpiresByAge) {
  EXPECT_EQ(ImageCache::shared().maxCacheAge(), std::numeric_limits<qint64>::max());
  test::ScopedVirtualClock clock;
  clock->setNow(QDateTime::currentDateTimeUtc());
  load(cover(1));
  clock->advance(366LL * 24 * 3600 * 1000);
  ImageCache::shared().cleanDisk();
  ImageCache::shared().clearMemory();
  EXPECT_FALSE(manager.imageFromCacheWithUrl(cover(1)).isNull());
}

}  // namespace
