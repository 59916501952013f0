#pragma once
// The microphone on Qt Multimedia (part of the media module).
#include "platform/media/RecorderInput.h"

namespace zq {

// The default audio input through QAudioSource on its own serial queue. When the device
// refuses 8000 Hz mono 16-bit, it captures at the device's preferred format and
// converts (channel mix and resampling) to 8000 Hz mono.
class QtRecorderInput final : public RecorderInput {
 public:
  QtRecorderInput();
  ~QtRecorderInput() override;
  std::optional<RecorderInputError> start(BlockHandler handler) override;
  void stop() override;
  bool isRunning() const override { return m_running.load(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  std::atomic<bool> m_running{false};
};

}  // namespace zq
