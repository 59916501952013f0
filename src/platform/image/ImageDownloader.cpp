/*
 * Answers each request from the first source that can serve it: the failed list, the memory tier,
 * the disk tier, then a network transfer shared by the callers of one address. Bookkeeping stays
 * on the main thread, while file reads, decoding and disk writes go to background tasks that work
 * on captured copies and post their results back. Each posted result checks a weak reference to
 * m_alive before touching the object. Transfers and failures are tracked by the full address,
 * cached pictures by the cache key, so a key filter that maps two addresses to one key shares
 * their stored picture but not their transfer.
 */
#include "platform/image/ImageDownloader.h"

#include <algorithm>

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
  // Allocated once and never deleted, so its destructor does not run during program exit.
  static ImageDownloader* downloader = new ImageDownloader(ImageCache::shared(), HttpClient::shared());
  return *downloader;
}

QString ImageDownloader::cacheKeyForURL(const QUrl& url) const {
  if (m_keyFilter) return m_keyFilter(url);
  return url.toString(QUrl::FullyEncoded);
}

bool ImageDownloader::isCached(const QUrl& url) const {
  const QString key = cacheKeyForURL(url);
  // The memory test looks only under the plain key. A picture decoded for a view size has a key of
  // its own and is noticed here through its bytes on disk.
  return !m_cache.imageFromMemoryCache(key).isNull() || m_cache.diskImageExists(key);
}

QString ImageDownloader::memoryKeyForURL(const QUrl& url, const QSize& shownPixels) const {
  const QString key = cacheKeyForURL(url);
  // A space never appears in an encoded address, so a sized key meets no other.
  if (!shownPixels.isValid() || shownPixels.isEmpty()) return key;
  // A key K shown at 120 × 80 becomes "K 120x80".
  return key + QStringLiteral(" %1x%2").arg(shownPixels.width()).arg(shownPixels.height());
}

void ImageDownloader::Waiter::answer(const QImage& image, const QByteArray& bytes,
                                     const std::optional<NetError>& error, ImageCacheType type,
                                     const QUrl& url) const {
  // Cancellation is tested at the moment of answering, so cancel() works until just before the
  // callback runs, however far the read or transfer has got.
  if (load->isCancelled()) return;
  if (data) data(error ? QByteArray() : bytes, error, url);
  else if (completion) completion(error ? QImage() : image, error, type, url);
}

std::shared_ptr<ImageLoad> ImageDownloader::load(const QUrl& url, ImageLoadOptions options, Completion completion,
                                                 const QSize& shownPixels) {
  Waiter waiter{std::make_shared<ImageLoad>(), std::move(completion), QSize(), nullptr};
  // An empty size such as 0 × 50 is left as QSize(), so it compares equal to other whole-picture
  // requests when fetch() and finishFetch() match sizes.
  if (shownPixels.isValid() && !shownPixels.isEmpty()) waiter.size = shownPixels;
  return start(url, options, std::move(waiter));
}

std::shared_ptr<ImageLoad> ImageDownloader::loadData(const QUrl& url, ImageLoadOptions options,
                                                     DataCompletion completion) {
  return start(url, options, Waiter{std::make_shared<ImageLoad>(), nullptr, QSize(), std::move(completion)});
}

std::shared_ptr<ImageLoad> ImageDownloader::start(const QUrl& url, ImageLoadOptions options, Waiter waiter) {
  // Copied out first, because the waiter is moved away further down and the handle must still be
  // returned.
  auto handle = waiter.load;
  // An answer known at once is still given on a later main turn.
  auto later = [this, waiter, url](const NetError& error) {
    answerSoon([=] { waiter.answer({}, {}, error, ImageCacheType::None, url); });
  };
  if (!url.isValid() || url.scheme().isEmpty()) {
    later(NetError{NetError::Kind::RequestBuild, kNetErrorBadURL, QStringLiteral("invalid image address")});
    return handle;
  }
  const QString urlText = url.toString(QUrl::FullyEncoded);
  // This test precedes both cache tiers, so a remembered failure is answered with an error until
  // the caller passes ImageRetryFailed or the address drops off the list.
  if (m_failed.contains(urlText) && !(options & ImageRetryFailed)) {
    later(NetError::transport(kNetErrorBadURL, QStringLiteral("address failed before")));
    return handle;
  }
  const QString key = cacheKeyForURL(url);
  if (!(options & ImageRefreshCached)) {
    // The memory tier holds decoded pictures, not the fetched bytes, so byte requests go straight
    // to disk.
    if (!waiter.data) {
      if (QImage hit = m_cache.imageFromMemoryCache(memoryKeyForURL(url, waiter.size)); !hit.isNull()) {
        // Runs the completion before the caller has the handle. Code that stores the handle must
        // allow for a load that is already over, as setImage() does with its `done` flag.
        if (waiter.completion) waiter.completion(hit, std::nullopt, ImageCacheType::Memory, url);
        return handle;
      }
    }
    if (m_cache.diskImageExists(key)) {
      readFromDisk(url, key, std::move(waiter));
      return handle;
    }
  }
  wait(url, key, std::move(waiter));
  return handle;
}

void ImageDownloader::wait(const QUrl& url, const QString& key, Waiter waiter) {
  auto& waiters = m_pending[url.toString(QUrl::FullyEncoded)];
  waiters.push_back(std::move(waiter));
  // The entry stays in m_pending until finishFetch() removes it, so a size of 1 means that no
  // transfer for this address is under way.
  if (waiters.size() == 1) fetch(url, key);  // later requests for the address share this transfer
}

void ImageDownloader::readFromDisk(const QUrl& url, const QString& key, Waiter waiter) {
  // Read and decode off the main thread; complete on a later main turn.
  const QString path = m_cache.diskPathForKey(key);
  const QString memoryKey = memoryKeyForURL(url, waiter.size);
  std::weak_ptr<bool> alive = m_alive;
  // A removal while the file is read must not bring the removed picture back.
  const quint64 generation = m_cache.removalGeneration();
  // Counted before the task is queued and released on the main turn before the waiter is answered,
  // so a completion that reads pendingCount() no longer sees its own read.
  ++m_diskReads;
  dispatchBackground(QueuePriority::High, [this, alive, path, key, memoryKey, url, waiter, generation] {
    auto data = files::readAll(path);
    QImage image;
    QByteArray bytes;
    if (data && waiter.data) {
      // Bytes without a readable picture header are left out. `bytes` then stays empty, which the
      // main turn treats as an unreadable file.
      if (pictureSize(*data).isValid()) bytes = std::move(*data);
    } else if (data) {
      image = decodeImage(*data, waiter.size, Qt::KeepAspectRatioByExpanding).image;
    }
    dispatchMain([this, alive, image, bytes, key, memoryKey, url, waiter, generation] {
      if (!alive.lock()) return;
      --m_diskReads;
      if (!image.isNull() || !bytes.isEmpty()) {
        // The generation taken before the read guards only the memory tier: the waiter still gets
        // its picture when a removal came in between.
        if (!image.isNull()) m_cache.storeInMemoryUnlessRemoved(memoryKey, image, generation);
        waiter.answer(image, bytes, std::nullopt, ImageCacheType::Disk, url);
        return;
      }
      // An unreadable file: fetch it again.
      wait(url, key, waiter);
    });
  });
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
        if (!alive.lock()) return;
        // The sizes the callers so far asked for; one who comes during the decode is
        // answered from the disk copy.
        std::vector<QSize> sizes;
        bool wantsBytes = false;
        // Gathers distinct sizes, so callers wanting 100 × 100, 100 × 100 and the whole picture
        // cost two decodes. This happens before the background task starts because m_pending
        // belongs to the main thread.
        if (const auto it = m_pending.find(urlText); it != m_pending.end()) {
          for (const Waiter& waiter : it->second) {
            if (waiter.data) wantsBytes = true;
            else if (std::find(sizes.begin(), sizes.end(), waiter.size) == sizes.end()) sizes.push_back(waiter.size);
          }
        }
        const QByteArray body = response.body;
        // Decoding and the disk write run off the main thread.
        dispatchBackground(QueuePriority::High, [this, alive, key, url, urlText, body, sizes, wantsBytes] {
          // A picture decoded is usable; bytes handed on as they are must show a picture's header.
          bool usable = (sizes.empty() || wantsBytes) ? pictureSize(body).isValid() : true;
          Decoded decoded;
          // One size that fails to decode makes the whole reply unusable, and nothing is stored.
          for (const QSize& size : sizes) {
            if (!usable) break;
            decoded.emplace_back(size, decodeImage(body, size, Qt::KeepAspectRatioByExpanding).image);
            usable = !decoded.back().second.isNull();
          }
          // Stored before the main turn is posted, because finishFetch() sends callers with a size
          // not decoded here to the disk copy.
          if (usable) ImageCache::storeOnDisk(key, body);
          dispatchMain([this, alive, key, url, urlText, body, decoded, usable] {
            if (!alive.lock()) return;
            if (!usable) {
              finishFetch(urlText, key, {}, {},
                          NetError{NetError::Kind::Decoding, kNetErrorCannotDecodeContent, QStringLiteral("not an image")},
                          url);
              return;
            }
            // Filled before the callers are answered, so a completion that asks for the same
            // picture and size again can find it in memory.
            for (const auto& [size, image] : decoded) m_cache.storeInMemory(memoryKeyForURL(url, size), image);
            finishFetch(urlText, key, decoded, body, std::nullopt, url);
          });
        });
      },
      [this, alive, key, url, urlText](const HttpOperation&, const NetError& error) {
        if (alive.lock()) finishFetch(urlText, key, {}, {}, error, url);
      });
}

// Ends a transfer: updates the failed list, takes the waiters out of m_pending and answers them.
// m_failed and m_failedOrder must hold the same addresses, one for lookup and one for age, so each
// change here is made to both.
void ImageDownloader::finishFetch(const QString& urlText, const QString& key, const Decoded& decoded,
                                  const QByteArray& bytes, const std::optional<NetError>& error, const QUrl& url) {
  // A cancelled transfer says nothing about the address, so it is not remembered. The contains()
  // test keeps a repeated failure from entering the order twice.
  if (error && !error->isCancelled() && !m_failed.contains(urlText)) {
    m_failed.insert(urlText);
    m_failedOrder.push_back(urlText);
    // With a limit of 1000, the 1001st failure pushes out the oldest, which may then be tried
    // again without ImageRetryFailed.
    while (m_failedOrder.size() > size_t(kMaxFailed)) {
      m_failed.remove(m_failedOrder.front());
      m_failedOrder.pop_front();
    }
  }
  if (!error && m_failed.remove(urlText)) {
    m_failedOrder.erase(std::find(m_failedOrder.begin(), m_failedOrder.end(), urlText));
  }
  // Detached before any callback runs. A completion may request the same address again, and that
  // must open a new entry rather than grow the vector being walked.
  auto node = m_pending.extract(urlText);
  if (node.empty()) return;
  for (const auto& waiter : node.mapped()) {
    if (error || waiter.data) {
      waiter.answer({}, bytes, error, ImageCacheType::None, url);
      continue;
    }
    // No match means the waiter joined after fetch() had gathered the sizes. It is served from the
    // disk copy just written, unless it was cancelled meanwhile.
    const auto it = std::find_if(decoded.begin(), decoded.end(), [&](const auto& d) { return d.first == waiter.size; });
    if (it != decoded.end()) waiter.answer(it->second, {}, std::nullopt, ImageCacheType::None, url);
    else if (!waiter.load->isCancelled()) readFromDisk(url, key, waiter);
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
    // Swapped out first, so an answer that calls answerSoon() adds to an empty list and asks for a
    // turn of its own instead of changing the vector under the loop.
    due.swap(m_soon);
    for (const auto& answer : due) answer();
  });
}

void ImageDownloader::setImage(QObject* target, int slot, const QString& address, const QImage& placeholder,
                               ImageLoadOptions options, Setter setter, Completion completion,
                               const QSize& shownPixels) {
  // Without this, a slow earlier picture could arrive after the new one and replace it in a reused
  // view.
  cancelImageLoad(target, slot);
  QPointer<QObject> guard(target);
  if (!(options & ImageDelayPlaceholder) && setter) setter(placeholder, false);
  // Outside text may hold spaces or CJK characters: the tolerant parser escapes them.
  const QUrl url = QUrl(address.trimmed(), QUrl::TolerantMode);
  // The target's address serves only as a map key and is not dereferenced; the QPointer tells
  // whether the target still exists.
  const auto key = std::make_pair(static_cast<const QObject*>(target), slot);
  auto done = std::make_shared<bool>(false);
  auto handle = load(url, options, [this, guard, key, placeholder, options, setter, completion, done](
                                       const QImage& image, const std::optional<NetError>& error,
                                       ImageCacheType type, const QUrl& u) {
    *done = true;
    // Erased before the guard test, so the entry of a destroyed target goes too, and before the
    // callbacks, so a load they bind to this slot is kept. A cancelled load never gets here and
    // cannot erase its successor's entry.
    m_bound.erase(key);
    if (!guard) return;
    if (!(options & ImageNoAutoSet) && setter) {
      // ImageCacheType::None marks a picture fresh from the network, so only that one asks for the
      // cross-fade.
      if (!image.isNull()) setter(image, type == ImageCacheType::None);
      else if (options & ImageDelayPlaceholder) setter(placeholder, false);
    }
    if (completion) completion(image, error, type, u);
  }, shownPixels);
  // Binding a finished handle would leave a stale entry, or overwrite a load that the completion
  // has just bound to this slot.
  if (!*done) m_bound[key] = handle;  // a memory hit has completed already
}

void ImageDownloader::cancelImageLoad(QObject* target, int slot) {
  const auto it = m_bound.find({target, slot});
  if (it == m_bound.end()) return;
  // Only sets the flag that Waiter::answer() reads. A running transfer continues, and its picture
  // can still reach the caches.
  it->second->cancel();
  m_bound.erase(it);
}

}  // namespace zq
