/*
 * Plays a sound file once with a QSoundEffect that has no parent and deletes itself when playback
 * ends or loading fails.
 */
#include "platform/media/qt/QtSystemSound.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include "platform/foundation/Dispatch.h"

namespace zq {

void QtSystemSound::play(const QString& path, Completion completion) {
  if (!QFile::exists(path)) {
    // A missing file still completes, through the main dispatcher rather than inside this call.
    if (completion) dispatchMain(completion);
    return;
  }
  auto* effect = new QSoundEffect;
  effect->setSource(QUrl::fromLocalFile(path));
  // The completion carries no result, so a loading error looks the same to the caller as a sound
  // played through.
  auto finish = [effect, completion] {
    if (completion) completion();
    effect->deleteLater();
  };
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, finish] {
    if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready) finish();
  });
  // Loading is asynchronous: playback starts once the status turns Ready.
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, finish] {
    if (effect->status() == QSoundEffect::Error) finish();
    else if (effect->status() == QSoundEffect::Ready && !effect->isPlaying()) effect->play();
  });
}

}  // namespace zq
