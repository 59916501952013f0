#pragma once
// Registration of the app with the outside platforms it logs in and shares through, and
// the QQ authorisation object made once at launch.
#include <QObject>
#include <memory>

#include "platform/ui/WeakDelegate.h"

namespace zq {

class QQApi;
class QQSessionDelegate;

class ZQThirdPlatformManager {
 public:
  // Registers the WeChat app id and the Weibo app key with their platforms (results are
  // not looked at), then makes the QQ authorisation object unless one exists.
  static void registerAllThirdPlatformKey();
  // The one manager of the process, made on first use.
  static ZQThirdPlatformManager& defaultThirdPlatformManager();

  // Sets up the QQ authorisation object with the QQ app id and `tencentSessionDelegate`,
  // once: a second call keeps the first object.
  void registerTecentAppKey();

  QQApi* tecentOAuth() const { return m_tecentOAuth.get(); }
  void setTecentOAuth(std::shared_ptr<QQApi> oauth) { m_tecentOAuth = std::move(oauth); }
  // Held weakly: with an owner it reads as null once the owner is gone.
  QQSessionDelegate* tencentSessionDelegate() const { return m_sessionDelegate.get(); }
  void setTencentSessionDelegate(QQSessionDelegate* delegate, QObject* owner = nullptr) {
    m_sessionDelegate.set(delegate, owner);
  }

 private:
  ZQThirdPlatformManager() = default;
  std::shared_ptr<QQApi> m_tecentOAuth;
  ui::WeakDelegate<QQSessionDelegate> m_sessionDelegate;
};

}  // namespace zq
