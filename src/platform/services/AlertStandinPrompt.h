#pragma once
// The stand-ins' prompt for running the app by hand: each question is a small platform
// alert with one button per choice; tapping one answers the stand-in.
#include "platform/foundation/StandinPrompt.h"

namespace zq {

class AlertStandinPrompt final : public StandinPrompt {
 public:
  void ask(const Question& question, std::function<void(int choice)> answer) override;
};

}  // namespace zq
