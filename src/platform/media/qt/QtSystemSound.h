#pragma once
// Short sounds through Qt Multimedia's sound effects (part of the media module).
#include "platform/media/SystemAudio.h"

namespace zq {

class QtSystemSound final : public SystemSound {
 public:
  void play(const QString& path, Completion completion) override;
};

}  // namespace zq
