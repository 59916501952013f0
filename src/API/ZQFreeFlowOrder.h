#pragma once
// The stored free-data order of this phone: the carrier's access token and the phone
// number it was ordered for.
#include <QString>
#include <memory>

namespace zq {

// User-default boolean: the user closed free flow in the settings.
inline constexpr const char* kCloseFreeFlowKey = "kCloseFreeFlowKey";

struct ZQMobileInfo {
  QString phoneNumber;
};

struct ZQFreeFlowOrder {
  QString authToken;
  std::shared_ptr<ZQMobileInfo> mobileInfo;
};

}  // namespace zq
