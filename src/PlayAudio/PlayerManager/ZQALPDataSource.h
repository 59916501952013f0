#pragma once
// Serves the list player what a track cannot give itself: a stream address fetched from
// the service's section-path endpoint, and the cover image for the lock screen. One
// request and one artwork load are followed at a time; a new one or a cancel drops the
// callbacks of the previous one.
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

#include "API/ZQError.h"

namespace zq {

class AudioTrack;
class ZQSectionPathApi;
class ImageLoad;

class ZQALPDataSource {
 public:
  using UrlSuccess = std::function<void(const QString& url)>;
  using UrlFailure = std::function<void(const ZQErrorPtr& error)>;
  using ArtworkCompletion = std::function<void(const std::optional<QImage>& image)>;
  // Reloads the play-list page of a track after the service said it is not bought:
  // success with nothing, or failure with the reload's error.
  using PageReload = std::function<void(qint64 index, std::function<void()> success,
                                        std::function<void(const ZQErrorPtr&)> failure)>;

  ZQALPDataSource();
  virtual ~ZQALPDataSource();

  virtual void requestUrlForTrack(const std::shared_ptr<AudioTrack>& track, UrlSuccess success, UrlFailure failure);
  virtual void cancelUrlRequest();
  virtual void loadArtworkForTrack(const std::shared_ptr<AudioTrack>& track, ArtworkCompletion complete);
  virtual void cancelLoadArtwork();

  // The play-list pager's reload; installed by whoever owns the pager.
  static void setPageReload(PageReload reload);

 private:
  // Identifies the request whose answers are still wanted; bumped by every new request
  // and every cancel.
  std::shared_ptr<quint64> m_requestGeneration = std::make_shared<quint64>(0);
  std::weak_ptr<ZQSectionPathApi> m_urlRequestApi;
  std::shared_ptr<ArtworkCompletion> m_loadArtworkComplete;
};

}  // namespace zq
