// The media module's entry: installs the Qt Multimedia implementations in the media core
// (see platform/foundation/Module.h).
#include "platform/media/MediaBackend.h"
#include "platform/media/qt/QtAudioSession.h"
#include "platform/media/qt/QtRecorderInput.h"
#include "platform/media/qt/QtSimplePlayer.h"
#include "platform/media/qt/QtStreamEngine.h"
#include "platform/media/qt/QtSystemSound.h"

namespace zq {

// The initializer is positional: stream engine, simple player, recorder input, audio session,
// system sound, so the lambdas must keep the order of the fields they fill. The first three build
// an object that the caller owns alone; the last two return shared ownership.
void installQtMultimedia() {
  MediaBackend::install({
      [](const StreamEngineConfiguration& configuration) -> std::unique_ptr<StreamEngine> {
        return std::make_unique<QtStreamEngine>(configuration);
      },
      [](const QUrl& url) -> std::unique_ptr<SimplePlayer> { return std::make_unique<QtSimplePlayer>(url); },
      []() -> std::unique_ptr<RecorderInput> { return std::make_unique<QtRecorderInput>(); },
      []() -> std::shared_ptr<AudioSession> { return std::make_shared<QtAudioSession>(); },
      []() -> std::shared_ptr<SystemSound> { return std::make_shared<QtSystemSound>(); },
  });
}

}  // namespace zq

// C linkage keeps the name unmangled and default visibility exports it, so a loader can find the
// entry by name.
extern "C" __attribute__((visibility("default"))) void zq_module_media_install() { zq::installQtMultimedia(); }
