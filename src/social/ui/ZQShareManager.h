#pragma once
// The share manager: registers the share adapters at launch and is offered every
// response of the WeChat, QQ and Weibo platforms first, taking those that answer a share
// it started. Until sharing exists it starts none, so it takes none.
#include "platform/outside/QQ.h"
#include "platform/outside/WeChat.h"
#include "platform/outside/Weibo.h"

#include <variant>

namespace zq {

using ZQPlatformResponse = std::variant<WXResponse, QQResponse, WeiboResponse>;

class ZQShareManager {
 public:
  static void registerShareSDK();
  // True when the response answers a share this manager started.
  static bool handleResp(const ZQPlatformResponse& response);
};

}  // namespace zq
