/*
 * Plays one URL through a QMediaPlayer with its own audio output and reports the finish, as
 * success at the end of the media or as failure on an error. play() goes through prepare(), which
 * hands over the source the first time, so calling prepare() beforehand is optional. An early-end
 * helper shares the player and is asked at the end of the media whether playback goes on; pause
 * and stop cancel it.
 */
#include "platform/media/qt/QtSimplePlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMediaTimeRange>

#include "platform/media/SystemAudio.h"
#include "platform/media/qt/EarlyEndReplay.h"
#include "platform/net/UrlInterceptor.h"

namespace zq {

QtSimplePlayer::QtSimplePlayer(const QUrl& url)
    : m_url(url),
      m_player(new QMediaPlayer(this)),
      m_output(new QAudioOutput(this)),
      m_earlyEnds(new EarlyEndReplay(m_player, [this] { return m_failed; }, this)) {
  m_player->setAudioOutput(m_output);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    // The backend's early end (see EarlyEndReplay) is played on, not reported.
    if (status == QMediaPlayer::EndOfMedia && !m_failed && !m_earlyEnds->playOnIfEarly()) reportFinished(true);
  });
  connect(m_player, &QMediaPlayer::errorOccurred, this, [this] {
    if (m_player->error() == QMediaPlayer::NoError) return;
    m_failed = true;
    reportFinished(false);
  });
}

QtSimplePlayer::~QtSimplePlayer() {
  // Signals are cut before the stop, so that its state changes do not call into an object being
  // destroyed.
  m_player->disconnect();
  m_player->stop();
}

bool QtSimplePlayer::prepare() {
  if (!m_url.isValid() || m_url.isEmpty()) return false;
  // The source is set once, since setting it again would load the media anew. True means that the
  // URL is usable, not that the media has loaded.
  if (!m_prepared) {
    m_earlyEnds->restart();
    m_player->setSource(UrlInterceptors::rewriteUrl(m_url));
  }
  m_prepared = true;
  return true;
}

void QtSimplePlayer::play() {
  if (!prepare()) return;
  // The start offset applies only at position 0, so resuming after a pause keeps its place. An
  // initial time of 2.5 seconds seeks to 2500 ms.
  if (initialTime() > 0 && m_player->position() == 0) m_player->setPosition(qint64(initialTime() * 1000));
  m_player->play();
}

void QtSimplePlayer::pause() {
  m_earlyEnds->cancel();
  m_player->pause();
}

void QtSimplePlayer::stop() {
  m_earlyEnds->cancel();
  m_player->stop();
}

double QtSimplePlayer::currentTime() const { return double(m_player->position()) / 1000.0; }
void QtSimplePlayer::setCurrentTime(double seconds) { m_player->setPosition(qint64(seconds * 1000)); }
double QtSimplePlayer::duration() const { return double(m_player->duration()) / 1000.0; }

double QtSimplePlayer::playableDuration() const {
  if (m_url.isLocalFile()) return duration();
  return double(m_player->bufferedTimeRange().latestTime()) / 1000.0;
}

SimplePlayer::PlaybackState QtSimplePlayer::playbackState() const {
  // A paused player also counts as Stopped.
  return m_player->playbackState() == QMediaPlayer::PlayingState ? PlaybackState::Playing : PlaybackState::Stopped;
}

}  // namespace zq
