#pragma once
// The listener-group share manager: the Weibo authorisation or share it asked for comes
// back through handleShareToSinaWithResponse.
#include "platform/outside/Weibo.h"

#include <optional>

namespace zq {

class ZQLGShareManager {
 public:
  static ZQLGShareManager& shareManager();

  void handleShareToSinaWithResponse(const WeiboResponse& response);
  // The last response handed over, until the share that asked for it takes it.
  const std::optional<WeiboResponse>& lastSinaResponse() const { return m_lastResponse; }
  void clearSinaResponse() { m_lastResponse.reset(); }

 private:
  ZQLGShareManager() = default;
  std::optional<WeiboResponse> m_lastResponse;
};

}  // namespace zq
