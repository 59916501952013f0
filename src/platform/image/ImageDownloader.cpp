#include "platform/image/ImageDownloader.h"


#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ValueText.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/HttpClient.h"

namespace zq {

ImageDownloader::ImageDownloader(ImageCache& cache, HttpClient& client) : m_cache(cache), m_client(client) {}

ImageDownloader::~ImageDownloader() { *m_alive = false; }

ImageDownloader& ImageDownloader::shared() {
  static ImageDownloader* downloader = new ImageDownloader(ImageCache::shared(), HttpClient::shared());
  return *downloader;
}

QString ImageDownloader::cacheKeyForURL(const QUrl& url) const {
  if (m_keyFilter) return m_keyFilter(url);
  return url.toString(QUrl::FullyEncoded);
}

bool ImageDownloader::isCached(const QUrl& url) const {
  const QString key = cacheKeyForURL(url);
  return !m_cache.imageFromMemoryCache(key).isNull() || m_cache.diskImageExists(key);
}

std::shared_ptr<ImageLoad> ImageDownloader::load(const QUrl& url, ImageLoadOptions options, Completion completion) {
  auto handle = std::make_shared<ImageLoad>();
  // An answer known at once is still given on a later main turn.
  auto later = [this, handle, completion](const QImage& image, const std::optional<NetError>& error,
                                          ImageCacheType type, const QUrl& u) {
    answerSoon([=] {
      if (!handle->isCancelled() && completion) completion(image, error, type, u);
    });
  };
  if (!url.isValid() || url.scheme().isEmpty()) {
    later({}, NetError{NetError::Kind::RequestBuild, kNetErrorBadURL, QStringLiteral("invalid image address")},
          ImageCacheType::None, url);
    return handle;
  }
  const QString urlText = url.toString(QUrl::FullyEncoded);
  if (m_failed.contains(urlText) && !(options & ImageRetryFailed)) {
    later({}, NetError::transport(kNetErrorBadURL, QStringLiteral("address failed before")), ImageCacheType::None, url);
    return handle;
  }
  const QString key = cacheKeyForURL(url);
  if (!(options & ImageRefreshCached)) {
    if (QImage hit = m_cache.imageFromMemoryCache(key); !hit.isNull()) {
      if (completion) completion(hit, std::nullopt, ImageCacheType::Memory, url);
      return handle;
    }
    if (m_cache.diskImageExists(key)) {
      // Read and decode off the main thread; complete on a later main turn.
      const QString path = m_cache.diskPathForKey(key);
      std::weak_ptr<bool> alive = m_alive;
      // A removal while the file is read must not bring the removed picture back.
      const quint64 generation = m_cache.removalGeneration();
      ++m_diskReads;
      dispatchBackground(QueuePriority::High, [this, alive, path, key, url, options, handle, completion, generation] {
        const auto data = files::readAll(path);
        const QImage image = data ? decodeImage(*data).image : QImage();
        dispatchMain([this, alive, image, key, url, options, handle, completion, generation] {
          if (!alive.lock()) return;
          --m_diskReads;
          if (!image.isNull()) {
            m_cache.storeInMemoryUnlessRemoved(key, image, generation);
            if (!handle->isCancelled() && completion) completion(image, std::nullopt, ImageCacheType::Disk, url);
            return;
          }
          // An unreadable file: fetch it again.
          m_pending[url.toString(QUrl::FullyEncoded)].push_back({handle, completion});
          if (m_pending[url.toString(QUrl::FullyEncoded)].size() == 1) fetch(url, key);
        });
      });
      return handle;
    }
  }
  auto& waiters = m_pending[urlText];
  waiters.push_back({handle, std::move(completion)});
  if (waiters.size() == 1) fetch(url, key);  // later requests for the address share this transfer
  return handle;
}

void ImageDownloader::fetch(const QUrl& url, const QString& key) {
  ++m_transferCount;
  HttpRequest request;
  request.path = url.toString(QUrl::FullyEncoded);
  request.jsonMode = JsonMode::None;
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  request.timeoutMs = 15000;
  request.setHeader("Accept", "image/*;q=0.8");
  const QString urlText = url.toString(QUrl::FullyEncoded);
  std::weak_ptr<bool> alive = m_alive;
  m_client.start(
      request,
      [this, alive, key, url, urlText](const HttpOperation&, const HttpResponse& response) {
        const QByteArray body = response.body;
        // Decoding and the disk write run off the main thread.
        dispatchBackground(QueuePriority::High, [this, alive, key, url, urlText, body] {
          const QImage image = decodeImage(body).image;
          if (!image.isNull()) ImageCache::storeOnDisk(key, body);
          dispatchMain([this, alive, key, url, urlText, image] {
            if (!alive.lock()) return;
            if (image.isNull()) {
              finishFetch(urlText, {}, NetError{NetError::Kind::Decoding, kNetErrorCannotDecodeContent,
                                                QStringLiteral("not an image")}, url);
              return;
            }
            m_cache.storeInMemory(key, image);
            finishFetch(urlText, image, std::nullopt, url);
          });
        });
      },
      [this, alive, url, urlText](const HttpOperation&, const NetError& error) {
        if (alive.lock()) finishFetch(urlText, {}, error, url);
      });
}

void ImageDownloader::finishFetch(const QString& urlText, const QImage& image, const std::optional<NetError>& error,
                                  const QUrl& url) {
  if (error && !error->isCancelled() && !m_failed.contains(urlText)) {
    m_failed.insert(urlText);
    m_failedOrder.push_back(urlText);
    while (m_failedOrder.size() > size_t(kMaxFailed)) {
      m_failed.remove(m_failedOrder.front());
      m_failedOrder.pop_front();
    }
  }
  if (!error && m_failed.remove(urlText)) {
    m_failedOrder.erase(std::find(m_failedOrder.begin(), m_failedOrder.end(), urlText));
  }
  auto node = m_pending.extract(urlText);
  if (node.empty()) return;
  for (const auto& waiter : node.mapped()) {
    if (!waiter.load->isCancelled() && waiter.completion) waiter.completion(image, error, ImageCacheType::None, url);
  }
}

void ImageDownloader::answerSoon(std::function<void()> answer) {
  // A list of rows without picture addresses asks for one answer each: they are given
  // together, by one posted task a turn, not by a timer object or a posted task apiece
  // (each post wakes the event loop through a system call).
  m_soon.push_back(std::move(answer));
  if (m_soon.size() > 1) return;  // the turn is asked for already
  std::weak_ptr<bool> alive = m_alive;
  dispatchMain([this, alive] {
    if (!alive.lock()) return;
    std::vector<std::function<void()>> due;
    due.swap(m_soon);
    for (const auto& answer : due) answer();
  });
}

void ImageDownloader::setImage(QObject* target, int slot, const QString& address, const QImage& placeholder,
                               ImageLoadOptions options, Setter setter, Completion completion) {
  cancelImageLoad(target, slot);
  QPointer<QObject> guard(target);
  if (!(options & ImageDelayPlaceholder) && setter) setter(placeholder, false);
  // Outside text may hold spaces or CJK characters: the tolerant parser escapes them.
  const QUrl url = QUrl(address.trimmed(), QUrl::TolerantMode);
  const auto key = std::make_pair(static_cast<const QObject*>(target), slot);
  auto done = std::make_shared<bool>(false);
  auto handle = load(url, options, [this, guard, key, placeholder, options, setter, completion, done](
                                       const QImage& image, const std::optional<NetError>& error,
                                       ImageCacheType type, const QUrl& u) {
    *done = true;
    m_bound.erase(key);
    if (!guard) return;
    if (!(options & ImageNoAutoSet) && setter) {
      if (!image.isNull()) setter(image, type == ImageCacheType::None);
      else if (options & ImageDelayPlaceholder) setter(placeholder, false);
    }
    if (completion) completion(image, error, type, u);
  });
  if (!*done) m_bound[key] = handle;  // a memory hit has completed already
}

void ImageDownloader::cancelImageLoad(QObject* target, int slot) {
  const auto it = m_bound.find({target, slot});
  if (it == m_bound.end()) return;
  it->second->cancel();
  m_bound.erase(it);
}

}  // namespace zq
