#include "platform/media/SimplePlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMediaTimeRange>

#include "platform/foundation/ServiceRegistry.h"

#include "platform/foundation/Clock.h"
#include "platform/media/Mp3Info.h"
#include "platform/net/UrlInterceptor.h"

namespace zq {

std::unique_ptr<SimplePlayer> SimplePlayer::create(const QUrl& url) {
  if (const auto factory = ServiceRegistry::get<Factory>()) return (*factory)(url);
  return std::make_unique<QtSimplePlayer>(url);
}

void SimplePlayer::setFactory(Factory factory) {
  ServiceRegistry::install<Factory>(factory ? std::make_shared<Factory>(std::move(factory)) : nullptr);
}

QtSimplePlayer::QtSimplePlayer(const QUrl& url)
    : m_url(url), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this)) {
  m_player->setAudioOutput(m_output);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) reportFinished(true);
  });
  connect(m_player, &QMediaPlayer::errorOccurred, this, [this] {
    if (m_player->error() != QMediaPlayer::NoError) reportFinished(false);
  });
}

QtSimplePlayer::~QtSimplePlayer() {
  m_player->disconnect(this);
  m_player->stop();
}

bool QtSimplePlayer::prepare() {
  if (!m_url.isValid() || m_url.isEmpty()) return false;
  if (!m_prepared) m_player->setSource(UrlInterceptors::rewriteUrl(m_url));
  m_prepared = true;
  return true;
}

void QtSimplePlayer::play() {
  if (!prepare()) return;
  if (initialTime() > 0 && m_player->position() == 0) m_player->setPosition(qint64(initialTime() * 1000));
  m_player->play();
}

void QtSimplePlayer::pause() { m_player->pause(); }
void QtSimplePlayer::stop() { m_player->stop(); }
double QtSimplePlayer::currentTime() const { return double(m_player->position()) / 1000.0; }
void QtSimplePlayer::setCurrentTime(double seconds) { m_player->setPosition(qint64(seconds * 1000)); }
double QtSimplePlayer::duration() const { return double(m_player->duration()) / 1000.0; }

double QtSimplePlayer::playableDuration() const {
  if (m_url.isLocalFile()) return duration();
  return double(m_player->bufferedTimeRange().latestTime()) / 1000.0;
}

SimplePlayer::PlaybackState QtSimplePlayer::playbackState() const {
  return m_player->playbackState() == QMediaPlayer::PlayingState ? PlaybackState::Playing : PlaybackState::Stopped;
}

FakeSimplePlayer::FakeSimplePlayer(const QUrl& url) : m_url(url) {}
FakeSimplePlayer::~FakeSimplePlayer() { m_end.cancel(); }

bool FakeSimplePlayer::prepare() {
  if (m_prepared) return true;
  const auto info = m_url.isLocalFile() ? readMp3InfoFromFile(m_url.toLocalFile()) : std::nullopt;
  if (!info) return false;
  m_duration = info->durationSeconds;
  m_prepared = true;
  return true;
}

double FakeSimplePlayer::currentTime() const {
  double t = m_baseSeconds;
  if (m_playingSinceMs >= 0) t += double(Clock::current()->mediaTimeMs() - m_playingSinceMs) / 1000.0;
  return std::min(t, m_duration);
}

void FakeSimplePlayer::play() {
  if (!prepare()) {
    reportFinished(false);
    return;
  }
  if (m_playingSinceMs >= 0) return;
  if (m_baseSeconds == 0 && initialTime() > 0) m_baseSeconds = initialTime();
  m_playingSinceMs = Clock::current()->mediaTimeMs();
  scheduleEnd();
}

void FakeSimplePlayer::scheduleEnd() {
  m_end.cancel();
  const qint64 remaining = qint64((m_duration - currentTime()) * 1000);
  m_end = dispatchAfter(std::max<qint64>(0, remaining), [this] {
    m_baseSeconds = 0;
    m_playingSinceMs = -1;
    reportFinished(true);
  });
}

void FakeSimplePlayer::pause() {
  if (m_playingSinceMs < 0) return;
  m_baseSeconds = currentTime();
  m_playingSinceMs = -1;
  m_end.cancel();
}

void FakeSimplePlayer::stop() {
  pause();
  m_baseSeconds = 0;
}

void FakeSimplePlayer::setCurrentTime(double seconds) {
  m_baseSeconds = std::clamp(seconds, 0.0, m_duration);
  if (m_playingSinceMs >= 0) {
    m_playingSinceMs = Clock::current()->mediaTimeMs();
    scheduleEnd();
  }
}

}  // namespace zq
