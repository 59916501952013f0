/*
 * Loads one group's detail for the group screen and plays one recording at a time. A play request
 * first pauses the app-wide play manager, then turns the recording's address into a permitted URL,
 * replaces the old player and starts the new one. Progress and the end of playback are not
 * announced but read from outside, which the repeating timer kept here serves. Request and player
 * callbacks go through a QPointer, so one that arrives after the model is gone does nothing.
 */
#include "social/ui/groups/ZQListenerGroupTopVCModel.h"

#include <QPointer>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "API/ZQGetGroupDetailApi.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Timer.h"
#include "platform/media/AudioSession.h"

namespace zq {

ZQListenerGroupTopVCModel::~ZQListenerGroupTopVCModel() {
  stopPlayTiming();
  if (m_player) m_player->stop();
}

void ZQListenerGroupTopVCModel::loadGroupDetail(ListSuccess success, ListFailure failure) {
  auto api = ZQGetGroupDetailApi::initWithGroupId(m_groupId);
  QPointer<ZQListenerGroupTopVCModel> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        ZQList<ZQListenerGroupDetail> list;
        // A reply without a group is still a success: the block gets an empty list.
        if (const auto& g = static_cast<ZQGetGroupDetailApi&>(request).groupDetail) list.append(g);
        if (success) success(list, self);
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (failure) failure(error, self);
      });
}

QUrl ZQListenerGroupTopVCModel::playableUrl(const QString& playUrl) {
  if (playUrl.isEmpty()) return {};
  if (playUrl.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
    // Tolerant parsing escapes what an address cannot hold and keeps valid escapes.
    const QUrl url(checkFreeFlowWithUrl(playUrl), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
      return {};
    return url;
  }
  // Anything else must name a file directly in the documents folder, where recordings
  // wait to be posted; a server's "file:" or "../" address plays nothing.
  if (playUrl.contains(QLatin1Char(':'))) return {};
  const QString documents = QDir::cleanPath(Paths::documents());
  // With documents at /docs, "a.m4a" becomes /docs/a.m4a and its folder matches; "sub/a.m4a" gives
  // /docs/sub and "../a.m4a" gives the root, so both are refused. Whether the file exists is not
  // checked.
  const QFileInfo file(QDir::cleanPath(QDir(documents).absoluteFilePath(playUrl)));
  if (QDir::cleanPath(file.absolutePath()) != documents) return {};
  return QUrl::fromLocalFile(file.absoluteFilePath());
}

void ZQListenerGroupTopVCModel::playAudioEntity(const std::shared_ptr<ZQLGDynamicEntity>& entity) {
  // Runs before the checks below, so a refused address also leaves the play manager paused.
  ZQAudioPlayManager::shareInstance().apm_pause();
  if (!entity) return;
  m_curPlayingAudioName = entity->entityName;
  const QUrl url = playableUrl(entity->playUrl);
  if (m_player) m_player->stop();
  m_player.reset();
  if (url.isEmpty()) return;
  AudioSession::shared().setCategory(AudioSession::Category::Playback);
  AudioSession::shared().setActive(true);
  // Cleared before the new player exists, so the end of the last recording is not taken for the
  // end of this one.
  m_reachedEnd = false;
  m_player = SimplePlayer::create(url);
  if (!m_player) return;
  QPointer<ZQListenerGroupTopVCModel> self(this);
  m_player->setFinishedHandler([self](bool successfully) {
    if (self && successfully) self->m_reachedEnd = true;
  });
  m_player->prepare();
  m_player->play();
}

bool ZQListenerGroupTopVCModel::isPlaying() const {
  return m_player && m_player->playbackState() == SimplePlayer::PlaybackState::Playing;
}

double ZQListenerGroupTopVCModel::audioProgress() const {
  if (!isPlaying()) return 0;
  // 30 s of 120 s gives 0.25. A duration of 0 gives infinity or not-a-number, and the next line
  // turns both into 0.
  const double p = m_player->currentTime() / m_player->duration();
  return std::isfinite(p) ? p : 0;
}

double ZQListenerGroupTopVCModel::audioPlayableProgress() const {
  if (!isPlaying()) return 0;
  const double p = m_player->playableDuration() / m_player->duration();
  return std::isfinite(p) ? p : 0;
}

void ZQListenerGroupTopVCModel::startPlayTiming(std::function<void()> action) {
  // While a timer runs, a second call is dropped along with its action; stopPlayTiming must come
  // first to change the action.
  if (m_playingTimer) return;
  m_playingTimer = Timer::scheduled(500, true, [action](Timer&) {
    if (action) action();
  }, TimerMode::Common);
}

void ZQListenerGroupTopVCModel::stopPlayTiming() {
  if (!m_playingTimer) return;
  m_playingTimer->invalidate();
  m_playingTimer.reset();
}

}  // namespace zq
