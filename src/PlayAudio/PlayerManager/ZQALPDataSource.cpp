/*
 * Fetches a track's stream address and its cover image, each with its own way of dropping stale
 * answers. An address request remembers the value of m_requestGeneration, and its callbacks run
 * only while that value is current. A cover download can answer only while m_loadArtworkComplete
 * still holds its completion. When the service says a chapter is not bought, the local purchase
 * state is updated and the installed page reload runs before the failure is reported.
 */
#include "PlayAudio/PlayerManager/ZQALPDataSource.h"

#include <QUrl>
#include <mutex>

#include "API/ZQSectionPathApi.h"
#include "data/ZQDBManager.h"
#include "models/AudioTrack.h"
#include "models/FreeFlowUrl.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageDownloader.h"

namespace zq {

namespace {
std::mutex g_reloadMutex;
ZQALPDataSource::PageReload& reloadSlot() {
  static ZQALPDataSource::PageReload reload;
  return reload;
}
// Code of a reply that held no address.
constexpr qint64 kNoAddressCode = 110;
// The service's answer for a chapter that is not bought.
constexpr qint64 kNotBoughtCode = 2;
}  // namespace

ZQALPDataSource::ZQALPDataSource() = default;
ZQALPDataSource::~ZQALPDataSource() {
  cancelUrlRequest();
  cancelLoadArtwork();
}

void ZQALPDataSource::setPageReload(PageReload reload) {
  std::lock_guard lock(g_reloadMutex);
  reloadSlot() = std::move(reload);
}

// Silences the callbacks without stopping the request itself: one started at 3 finds 4 and stays
// quiet.
void ZQALPDataSource::cancelUrlRequest() { ++*m_requestGeneration; }

void ZQALPDataSource::requestUrlForTrack(const std::shared_ptr<AudioTrack>& track, UrlSuccess success,
                                         UrlFailure failure) {
  // Must come before the generation is read below, or the new request would drop its own answer. A
  // null track still cancels the previous request, but neither callback runs for it.
  cancelUrlRequest();
  if (!track) return;
  const qint64 bookId = track->albumId();
  const qint64 index = track->trackIndex();
  auto api = ZQSectionPathApi::initWithBookId(bookId, 0, {track->trackId()});
  m_urlRequestApi = api;
  const quint64 generation = *m_requestGeneration;
  // Held weakly, so an answer arriving after this object is gone finds no counter and is dropped
  // without touching the object.
  std::weak_ptr<quint64> alive = m_requestGeneration;
  auto wanted = [alive, generation] {
    auto current = alive.lock();
    return current && *current == generation;
  };
  api->startWithProcessedCompletionBlockWithSuccess(
      [wanted, success, failure](ZQRequest& request) {
        if (!wanted()) return;
        auto& pathApi = static_cast<ZQSectionPathApi&>(request);
        if (pathApi.sectionPaths && !pathApi.sectionPaths->isEmpty() && pathApi.sectionPaths->first()) {
          if (success) success(freeFlowSourceUrl(pathApi.sectionPaths->first()->path));
          return;
        }
        // A reply that succeeded but has no list, an empty one or a null first entry ends as a
        // failure with code 110.
        if (failure) failure(ZQError::errorWithMessage(QString(), kNoAddressCode));
      },
      [wanted, failure, bookId, index](ZQRequest& request) {
        if (!wanted()) return;
        ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (error->errorCode() != kNotBoughtCode) {
          if (failure) failure(error);
          return;
        }
        auto& db = ZQDBManager::shareDBManager();
        db.updateBookSectionBuyStatus(0, bookId, {index});
        // Only a pay type of 0 is replaced; any other stored value is kept.
        if (db.getPayTypeByBookId(bookId) == 0) db.updatePayType(2, bookId);
        PageReload reload;
        {
          // Copied under the lock and run outside it, since a reload that called setPageReload
          // would otherwise lock the same mutex twice.
          std::lock_guard lock(g_reloadMutex);
          reload = reloadSlot();
        }
        if (!reload) {
          if (failure) failure(error);
          return;
        }
        // A successful reload still ends in failure, with the original error, because no address
        // was obtained; a failed one passes on its own error. The generation is checked again, as
        // a cancel may come while the reload runs.
        reload(
            index,
            [wanted, failure, error] {
              if (wanted() && failure) failure(error);
            },
            [wanted, failure](const ZQErrorPtr& reloadError) {
              if (wanted() && failure) failure(reloadError);
            });
      });
}

void ZQALPDataSource::cancelLoadArtwork() { m_loadArtworkComplete.reset(); }

void ZQALPDataSource::loadArtworkForTrack(const std::shared_ptr<AudioTrack>& track, ArtworkCompletion complete) {
  // The local reference keeps the completion alive while it runs, even if it cancels or starts
  // another load.
  auto kept = std::make_shared<ArtworkCompletion>(std::move(complete));
  m_loadArtworkComplete = kept;
  QString address;
  if (track) {
    address = track->trackArtworkUrl();
    if (address.isEmpty() && track->albumObject()) address = track->albumObject()->albumArtworkUrl();
  }
  const QUrl url(address);
  auto& downloader = ImageDownloader::shared();
  if (address.isEmpty() || !url.isValid()) {
    if (*kept) (*kept)(std::nullopt);
    return;
  }
  if (downloader.isCached(url)) {
    const QString key = downloader.cacheKeyForURL(url);
    auto& cache = ImageCache::shared();
    QImage image = cache.imageFromMemoryCache(key);
    // Memory is tried before disk; if neither yields an image, the answer is none and no download
    // follows.
    if (image.isNull()) image = cache.imageFromDiskCache(key);
    if (*kept) (*kept)(image.isNull() ? std::nullopt : std::optional<QImage>(image));
    return;
  }
  std::weak_ptr<ArtworkCompletion> weak = kept;
  downloader.load(url, {}, [weak](const QImage& image, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
    auto completion = weak.lock();
    if (!completion || !*completion) return;
    (*completion)(image.isNull() ? std::nullopt : std::optional<QImage>(image));
  });
}

}  // namespace zq
