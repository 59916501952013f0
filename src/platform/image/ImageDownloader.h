#pragma once
// Loads images by address through the cache tiers and the net layer. Completions arrive
// on the main thread: a memory hit before load() returns, a disk hit on a later turn,
// a network load after its one shared transfer. Decoding runs off the main thread.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/net/NetError.h"

namespace zq {

class ImageCache;
class HttpClient;

enum class ImageCacheType { None, Disk, Memory };

// The cross-fade of an image that arrived from the network, in seconds.
inline constexpr double kImageCrossFadeSeconds = 0.5;

enum ImageLoadOption {
  ImageRetryFailed = 1 << 0,        // try an address that failed before
  ImageRefreshCached = 1 << 1,      // fetch even when cached
  ImageDelayPlaceholder = 1 << 2,   // show the placeholder only after a failure
  ImageNoAutoSet = 1 << 3,          // hand the image to the completion only
};
using ImageLoadOptions = int;

// A load in flight; cancel() drops its completion (the shared transfer goes on for others).
class ImageLoad {
 public:
  void cancel() { *m_cancelled = true; }
  bool isCancelled() const { return *m_cancelled; }

 private:
  friend class ImageDownloader;
  std::shared_ptr<bool> m_cancelled = std::make_shared<bool>(false);
};

class ImageDownloader {
 public:
  using Completion = std::function<void(const QImage& image, const std::optional<NetError>& error,
                                        ImageCacheType cacheType, const QUrl& url)>;
  // Puts an image into a view; `animated` asks for the cross-fade of a network load.
  using Setter = std::function<void(const QImage& image, bool animated)>;

  ImageDownloader(ImageCache& cache, HttpClient& client);
  ~ImageDownloader();
  static ImageDownloader& shared();

  // The rule that turns an address into its cache key (the absolute text when none).
  void setCacheKeyFilter(std::function<QString(const QUrl&)> filter) { m_keyFilter = std::move(filter); }
  QString cacheKeyForURL(const QUrl& url) const;
  bool isCached(const QUrl& url) const;

  // With a valid `shownPixels` the picture is decoded to cover that size (the pixels of the
  // view that shows it, see decodeImage: keeping its aspect, never larger than it is). The
  // memory tier keeps each size under a key of its own (memoryKeyForURL), so a picture
  // shown at two sizes is decoded twice and no size holds more than it shows; the disk tier
  // keeps the bytes as fetched.
  std::shared_ptr<ImageLoad> load(const QUrl& url, ImageLoadOptions options, Completion completion,
                                  const QSize& shownPixels = QSize());
  QString memoryKeyForURL(const QUrl& url, const QSize& shownPixels) const;

  // The picture's bytes as fetched, nothing decoded, for a caller that keeps it in a file of
  // its own. The bytes come from the disk tier when it holds them (not with
  // ImageRefreshCached), else from the network, sharing the address's transfer, failed list,
  // retry and cancelling with load() and storing the bytes on disk under the same key. A
  // reply that is no picture of a readable format (its header read, see pictureSize) fails
  // with a decoding error and is not stored.
  using DataCompletion = std::function<void(const QByteArray& data, const std::optional<NetError>& error,
                                            const QUrl& url)>;
  std::shared_ptr<ImageLoad> loadData(const QUrl& url, ImageLoadOptions options, DataCompletion completion);

  // Binds a load to a view's slot (an image view, or a button's image or background for
  // a state): a new load on the same target and slot cancels the previous one's
  // callbacks. The placeholder is set at once (or only on failure with
  // ImageDelayPlaceholder); the image is set through `setter` unless ImageNoAutoSet.
  // `shownPixels` as for load().
  void setImage(QObject* target, int slot, const QString& address, const QImage& placeholder,
                ImageLoadOptions options, Setter setter, Completion completion = nullptr,
                const QSize& shownPixels = QSize());
  void cancelImageLoad(QObject* target, int slot);

  bool isFailed(const QUrl& url) const { return m_failed.contains(url.toString(QUrl::FullyEncoded)); }
  // Transfers started so far (tests and the benchmark read it).
  int transferCount() const { return m_transferCount; }
  // Pictures asked for and not answered yet: addresses being fetched and disk reads not
  // yet decoded (a count kept as they start and end, so reading it costs nothing).
  int pendingCount() const { return int(m_pending.size()) + m_diskReads; }

 private:
  // One caller of an address: a picture decoded to `size` (the whole picture when invalid),
  // or with `data` set the bytes.
  struct Waiter {
    std::shared_ptr<ImageLoad> load;
    Completion completion;
    QSize size;
    DataCompletion data;
    void answer(const QImage& image, const QByteArray& bytes, const std::optional<NetError>& error,
                ImageCacheType type, const QUrl& url) const;
  };
  // The pictures one reply was decoded to, by size.
  using Decoded = std::vector<std::pair<QSize, QImage>>;
  std::shared_ptr<ImageLoad> start(const QUrl& url, ImageLoadOptions options, Waiter waiter);
  void wait(const QUrl& url, const QString& key, Waiter waiter);
  void fetch(const QUrl& url, const QString& key);
  // Answers `waiter` from the disk copy of `key`, read and decoded off the main thread; an
  // unreadable copy is fetched again.
  void readFromDisk(const QUrl& url, const QString& key, Waiter waiter);
  void finishFetch(const QString& urlText, const QString& key, const Decoded& decoded, const QByteArray& bytes,
                   const std::optional<NetError>& error, const QUrl& url);

  ImageCache& m_cache;
  HttpClient& m_client;
  std::function<QString(const QUrl&)> m_keyFilter;
  std::map<QString, std::vector<Waiter>> m_pending;  // by address
  // Failed addresses, oldest first out beyond kMaxFailed.
  static constexpr int kMaxFailed = 1000;
  QSet<QString> m_failed;
  std::deque<QString> m_failedOrder;
  std::map<std::pair<const QObject*, int>, std::shared_ptr<ImageLoad>> m_bound;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  int m_transferCount = 0;
  int m_diskReads = 0;
  // Answers known at once, given together on the next main turn.
  std::vector<std::function<void()>> m_soon;
  void answerSoon(std::function<void()> answer);
};

}  // namespace zq
