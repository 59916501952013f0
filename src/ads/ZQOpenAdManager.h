#pragma once
// The open-screen ad manager: which ad to show at launch, when to show one again, and the
// marks it keeps between runs.
namespace zq {

inline constexpr const char* kAdRecordAppTerminatedKey = "AdRecordAppTerminatedKey";

class ZQOpenAdManager {
 public:
  static ZQOpenAdManager& shareInstance();

  // The app is ending: stores 1 under "AdRecordAppTerminatedKey".
  void recordAppTerminatedEvent();

 private:
  ZQOpenAdManager() = default;
};

}  // namespace zq
