#pragma once
// The model of a group's main screen: the group id and the record shown, and the one load
// of the group's detail. It stores nothing from the reply and reads no cache; the screen
// does both.
#include "models/ZQBaseModel.h"
#include "platform/media/SimplePlayer.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QUrl>

namespace zq {

class ZQLGDynamicEntity;
class ZQListenerGroupDetail;
class Timer;

class ZQListenerGroupTopVCModel : public ZQBaseVCModel {
 public:
  using ListSuccess = std::function<void(const ZQList<ZQListenerGroupDetail>& list, ZQListenerGroupTopVCModel* model)>;
  using ListFailure = std::function<void(const std::shared_ptr<const ZQError>& error, ZQListenerGroupTopVCModel* model)>;

  explicit ZQListenerGroupTopVCModel(QObject* parent = nullptr) : ZQBaseVCModel(parent) {}
  ~ZQListenerGroupTopVCModel() override;

  qint64 groupId() const { return m_groupId; }
  void setGroupId(qint64 groupId) { m_groupId = groupId; }
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> detail) { m_groupDetail = std::move(detail); }

  // A one-element list with the group (empty when the reply held none), or the error.
  void loadGroupDetail(ListSuccess success, ListFailure failure);

  // ---- the group's recording player, apart from the app's play manager ----
  // Pauses the play manager and plays the recording. Only an http or https address, or a
  // file directly in the documents folder (a recording not yet posted), is played; any
  // other address starts nothing.
  void playAudioEntity(const std::shared_ptr<ZQLGDynamicEntity>& entity);
  // The address a recording's playUrl plays from; empty when it is not allowed.
  static QUrl playableUrl(const QString& playUrl);
  SimplePlayer* LGPlayer() const { return m_player.get(); }
  const QString& curPlayingAudioName() const { return m_curPlayingAudioName; }
  bool isPlaying() const;
  // Played and playable time over the duration; 0 while stopped or when not a number.
  double audioProgress() const;
  double audioPlayableProgress() const;
  // A repeating 0.5-s timer in common mode (it fires during drags); never two at once.
  void startPlayTiming(std::function<void()> action);
  void stopPlayTiming();
  // The recording played to its end (the player reported it); cleared by the next start.
  bool reachedEnd() const { return m_reachedEnd; }
  void clearReachedEnd() { m_reachedEnd = false; }
  bool isTiming() const { return m_playingTimer != nullptr; }

 private:
  std::unique_ptr<SimplePlayer> m_player;
  QString m_curPlayingAudioName;
  std::shared_ptr<Timer> m_playingTimer;
  bool m_reachedEnd = false;
  qint64 m_groupId = 0;
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
};

}  // namespace zq
