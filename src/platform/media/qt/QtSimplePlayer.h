#pragma once
// The plain player on Qt Multimedia (part of the media module).
#include "platform/media/SimplePlayer.h"

class QMediaPlayer;
class QAudioOutput;

namespace zq {

class EarlyEndReplay;

class QtSimplePlayer final : public QObject, public SimplePlayer {
 public:
  explicit QtSimplePlayer(const QUrl& url);
  ~QtSimplePlayer() override;
  bool prepare() override;
  void play() override;
  void pause() override;
  void stop() override;
  double currentTime() const override;
  void setCurrentTime(double seconds) override;
  double duration() const override;
  double playableDuration() const override;
  PlaybackState playbackState() const override;
  QAudioOutput* audioOutput() const { return m_output; }

 private:
  QUrl m_url;
  QMediaPlayer* m_player;
  QAudioOutput* m_output;
  EarlyEndReplay* m_earlyEnds;  // the backend's early ends, played on
  bool m_prepared = false;
  bool m_failed = false;
};

}  // namespace zq
