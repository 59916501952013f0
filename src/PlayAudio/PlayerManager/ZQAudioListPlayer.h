#pragma once
// The list player: plays one track at a time out of an ordered array. It creates a basic
// player for the current track, asks the address source when the track has no address,
// turns the basic player's six states into its own seven, keeps a pending seek until the
// stream plays, guards loading with a 60 s watchdog, and deals with the audio session
// (category, interruptions, lost headphones) and the now-playing information.
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

#include "API/ZQError.h"
#include "PlayAudio/PlayerManager/ZQALPDataSource.h"
#include "PlayAudio/PlayerManager/ZQAPMError.h"
#include "models/AudioTrack.h"
#include "platform/foundation/Observable.h"

namespace zq {

class ZQBasicAudioPlayerProtocol;
class Timer;
struct Notification;

enum ALPState : int {
  ALP_StateStoped = 0,
  ALP_StatePlaying = 1,
  ALP_StatePaused = 2,
  ALP_StateLoading = 3,
  ALP_StateFinishTrack = 4,
  ALP_StateFinishList = 5,
  ALP_StateError = 6,
};

using AudioTrackList = QList<std::shared_ptr<AudioTrack>>;

class ZQAudioListPlayer : public QObject {
 public:
  // Index of no track in the array.
  static constexpr int kNotFound = -1;
  // Length of a 15 s step, and the watchdog's patience for a remote stream.
  static constexpr double kSeekStep = 15;
  static constexpr qint64 kLoadTimeoutMs = 60000;

  // `dataSource` stands in for the service-backed source (tests); none makes the default.
  explicit ZQAudioListPlayer(std::unique_ptr<ZQALPDataSource> dataSource = nullptr);
  ~ZQAudioListPlayer() override;

  Observable<int>& alp_state() { return m_state; }
  Observable<std::shared_ptr<AudioTrack>>& alp_currentTrack() { return m_currentTrack; }
  std::shared_ptr<AudioAlbum> alp_currentAlbum() const { return m_currentAlbum; }
  const AudioTrackList& alp_tracks() const { return m_tracks; }
  qint64 alp_curTrackId() const { return m_curTrackId; }
  qint64 alp_curTrackIndex() const { return m_curTrackIndex; }
  int alp_curIndexInList() const { return m_curIndexInList; }
  ZQAPMErrorPtr alp_error() const { return m_error; }
  std::optional<double> timeNeedSeek() const { return m_timeNeedSeek; }
  bool isNeedResume() const { return m_isNeedResume; }
  bool isNeedResetBasicPlayer() const { return m_isNeedResetBasicPlayer; }
  bool isLoadWatchdogRunning() const;
  ZQBasicAudioPlayerProtocol* basicPlayer() const { return m_basicPlayer.get(); }
  ZQALPDataSource& dataSource() { return *m_dataSource; }

  double alp_duration() const;
  double alp_currentTime() const;
  double alp_loadTime() const;

  void setAlp_tracks(const AudioTrackList& tracks);
  void setAlp_curTrackIndex(qint64 position);
  void setAlp_curIndexInList(int index);
  void setAlp_currentTrack(const std::shared_ptr<AudioTrack>& track);
  void setAlp_currentAlbum(const std::shared_ptr<AudioAlbum>& album);

  void alp_play();
  void alp_playFromTime(double seconds);
  void alp_pause();
  bool alp_next(bool playNow);
  bool alp_previous(bool playNow);
  bool alp_canNext() const;
  bool alp_canPrev() const;
  bool alp_seekToTime(double seconds);
  bool alp_seekForward();
  bool alp_seekBackward();
  void alp_cleanCurrentTrack();
  void alp_reset();
  void alp_convertPlayItemToFreeFlow();
  void alp_mute();
  void alp_sound();

  // Audio session and lock screen.
  bool initAudioSession();
  void handleAudioInterruption(const Notification& notification);
  void handleAudioRouteChanged(const Notification& notification);
  void updateNowPlayingInfoCenter();

 private:
  const ZQBasicAudioPlayerProtocol* currentTrackPlayer() const;
  void playCurrentTrackNow(bool playNow, std::optional<double> time);
  void createBasicPlayer(const QString& url);
  void startPreparedPlayer(std::optional<double> time);
  void onBasicPlayerState(int state);
  void configAlp_state(int state);
  void stopPlayer();
  void addBasicPlayerObservers();
  void removeBasicPlayerObservers();
  void startLoadWatchdog();
  void stopLoadWatchdog();
  void onLoadWatchdog();
  void setAlp_errorWithLmError(const ZQErrorPtr& error);
  void chooseTrackAt(int index);
  double clampedSeekTime(double time) const;
  void seekOnceLengthKnown();
  void publishNowPlaying(const QString& album, const QString& artist, const QString& title, const QImage& artwork);
  void onMain(const std::function<void()>& fn);

  bool m_isAddedObserver = false;
  bool m_isNeedResume = false;
  bool m_isNeedResetBasicPlayer = false;
  Observable<std::shared_ptr<AudioTrack>> m_currentTrack;
  std::shared_ptr<AudioAlbum> m_currentAlbum;
  AudioTrackList m_tracks;
  Observable<int> m_state{ALP_StateStoped};
  qint64 m_curTrackId = 0;
  qint64 m_curTrackIndex = 0;
  int m_curIndexInList = kNotFound;
  ZQAPMErrorPtr m_error;
  std::shared_ptr<Timer> m_loadOverTimer;
  std::shared_ptr<ZQBasicAudioPlayerProtocol> m_basicPlayer;
  std::unique_ptr<ZQALPDataSource> m_dataSource;
  std::optional<double> m_timeNeedSeek;
  Observation m_basicStateObservation;
};

}  // namespace zq
