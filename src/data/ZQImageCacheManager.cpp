#include "data/ZQImageCacheManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageDownloader.h"

#include <QUrl>
#include <limits>

namespace zq {

namespace {

// The address text as the downloader keys an address without a rule.
QString absoluteText(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

std::optional<QString> keyOf(const QString& text) {
  const QUrl url(text);
  if (text.isEmpty() || !url.isValid()) return std::nullopt;
  return ImageDownloader::shared().cacheKeyForURL(url);
}

}  // namespace

ZQImageCacheManager& ZQImageCacheManager::shareManager() {
  static ZQImageCacheManager* manager = new ZQImageCacheManager;
  return *manager;
}

void ZQImageCacheManager::configureImageCache() {
  ImageCache::shared().setMaxCacheAge(std::numeric_limits<qint64>::max());
  ImageDownloader::shared().setCacheKeyFilter(&ZQImageCacheManager::cacheKeyForUrl);
}

QString ZQImageCacheManager::cacheKeyForUrl(const QUrl& url) {
  // The query as sent, so that an escaped "&" inside the origin stays inside its piece.
  const QStringList pieces = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
  if (pieces.size() < 2) return absoluteText(url);
  if (!pieces[0].startsWith(QLatin1String("xyz=")) || !pieces[1].startsWith(QLatin1String("url="))) {
    return absoluteText(url);
  }
  // The proxy form carries the origin percent-encoded; decode it and key it the way the
  // origin is keyed when loaded directly.
  const QString origin = QUrl::fromPercentEncoding(pieces[1].mid(4).toUtf8());
  const QUrl originUrl(origin);
  return originUrl.isValid() && !origin.isEmpty() ? absoluteText(originUrl) : origin;
}

QImage ZQImageCacheManager::imageFromCacheWithUrl(const QString& url) const {
  const auto key = keyOf(url);
  if (!key) return {};
  auto& cache = ImageCache::shared();
  if (QImage hit = cache.imageFromMemoryCache(*key); !hit.isNull()) return hit;
  return cache.imageFromDiskCache(*key);
}

bool ZQImageCacheManager::checkImageCacheWithUrl(const QString& url) const {
  const auto key = keyOf(url);
  if (!key) return false;
  return ImageDownloader::shared().isCached(QUrl(url));
}

void ZQImageCacheManager::removeImageCacheWithUrl(const QString& url, std::function<void()> completion) {
  const auto key = keyOf(url);
  if (!key) {
    // Nothing can be cached under an address that is not valid; the caller still hears back.
    if (completion) dispatchMain(std::move(completion));
    return;
  }
  ImageCache::shared().removeImage(*key, std::move(completion));
}

void ZQImageCacheManager::cleanImageCache() {
  auto& cache = ImageCache::shared();
  cache.clearDisk();
  cache.clearMemory();
}

}  // namespace zq
