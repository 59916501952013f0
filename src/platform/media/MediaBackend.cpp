#include "platform/media/MediaBackend.h"

#include <QLoggingCategory>
#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Module.h"
#include "platform/foundation/ServiceRegistry.h"

namespace zq {

namespace {
std::mutex g_backendMutex;
MediaBackend& backendSlot() {
  static MediaBackend backend;
  return backend;
}
const QString kUnavailable = QStringLiteral("the audio output is not available");
}  // namespace

MediaBackend MediaBackend::real() {
  {
    // The lock ends with this block because the module's entry calls install, which takes the same
    // non-recursive mutex; holding it across the load would deadlock.
    std::lock_guard lock(g_backendMutex);
    if (backendSlot().streamEngine) return backendSlot();
  }
  Module::load("media");
  std::lock_guard lock(g_backendMutex);
  return backendSlot();
}

void MediaBackend::install(MediaBackend backend) {
  std::lock_guard lock(g_backendMutex);
  backendSlot() = std::move(backend);
}

std::unique_ptr<StreamEngine> StreamEngine::create(const StreamEngineConfiguration& configuration) {
  if (const auto factory = ServiceRegistry::get<Factory>()) return (*factory)(configuration);
  if (const auto real = MediaBackend::real().streamEngine) return real(configuration);
  return std::make_unique<UnavailableStreamEngine>();
}

void StreamEngine::setFactory(Factory factory) {
  // An empty factory clears the registration, so create falls through to the module again.
  ServiceRegistry::install<Factory>(factory ? std::make_shared<Factory>(std::move(factory)) : nullptr);
}

void UnavailableStreamEngine::play() {
  // Set before reporting, so a callback that asks for state() already sees Failed.
  m_state = StreamState::Failed;
  reportState(StreamState::Failed);
  reportFailure(StreamErrorKind::OutputFailed, kUnavailable);
}

void UnavailableSimplePlayer::play() { reportFinished(false); }

void SilentSystemSound::play(const QString&, Completion completion) {
  if (completion) dispatchMain(completion);
}

}  // namespace zq
