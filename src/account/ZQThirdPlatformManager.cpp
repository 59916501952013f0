#include "account/ZQThirdPlatformManager.h"

#include "platform/foundation/Config.h"
#include "platform/outside/WeChat.h"
#include "platform/outside/Weibo.h"

namespace zq {

void ZQThirdPlatformManager::registerAllThirdPlatformKey() {
  WeChatApi::shared().registerApp(Config::value(QStringLiteral("wechat.appId")), QStringLiteral("墨鲸听书"));
  WeiboApi::shared().registerApp(Config::value(QStringLiteral("weibo.appKey")));
}

}  // namespace zq
