/*
 * Passes the configured app ids to WeChat, Weibo and QQ, and keeps the QQ service object that the
 * registry hands out.
 */
#include "account/ZQThirdPlatformManager.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/QQ.h"
#include "platform/outside/WeChat.h"
#include "platform/outside/Weibo.h"

namespace zq {

void ZQThirdPlatformManager::registerAllThirdPlatformKey() {
  ZQThirdPlatformManager& manager = defaultThirdPlatformManager();
  WeChatApi::shared().registerApp(Config::value(QStringLiteral("wechat.appId")), QStringLiteral("墨鲸听书"));
  WeiboApi::shared().registerApp(Config::value(QStringLiteral("weibo.appKey")));
  manager.registerTecentAppKey();
}

ZQThirdPlatformManager& ZQThirdPlatformManager::defaultThirdPlatformManager() {
  static ZQThirdPlatformManager manager;
  return manager;
}

void ZQThirdPlatformManager::registerTecentAppKey() {
  // An object installed through setTecentOAuth also stops the setup. The session delegate is read
  // once, further down, so it has to be set before the first call to be passed on.
  if (m_tecentOAuth) return;
  QQApi::shared();  // makes the stand-in when no other QQ service was installed
  m_tecentOAuth = ServiceRegistry::get<QQApi>();
  if (m_tecentOAuth) m_tecentOAuth->setupOAuth(Config::value(QStringLiteral("qq.appId")), tencentSessionDelegate());
}

}  // namespace zq
