#pragma once
// The app's image cache, set up once at launch on the shared image downloader and cache:
// cached images never expire by age, and an image is keyed by its origin address even when
// it was loaded through the carrier proxy, so either address finds it. Lookups, removal
// and clearing by image address.
#include <QImage>
#include <QString>
#include <functional>

class QUrl;

namespace zq {

class ZQImageCacheManager {
 public:
  // Created on first use, once; any thread.
  static ZQImageCacheManager& shareManager();

  // Sets the never-expiring age and installs the cache-key rule. Called once by the app
  // shell before the first screen is created.
  void configureImageCache();

  // The key under which both tiers keep the image of `url`: for the carrier proxy's form
  // "…?xyz=<authorisation>&url=<percent-encoded origin>", the origin address (decoded,
  // in the form it has when loaded directly); otherwise the address's own text.
  static QString cacheKeyForUrl(const QUrl& url);

  // Memory tier first, then the disk tier; a null image when neither holds it or the
  // address is not valid.
  QImage imageFromCacheWithUrl(const QString& url) const;
  bool checkImageCacheWithUrl(const QString& url) const;
  // Removes the image from memory at once and from disk in the background; `completion`
  // runs on the main thread afterwards (also for an address that is not valid).
  void removeImageCacheWithUrl(const QString& url, std::function<void()> completion = nullptr);
  // Empties the disk tier in the background (not awaited), then the memory tier.
  void cleanImageCache();

 private:
  ZQImageCacheManager() = default;
};

}  // namespace zq
