#pragma once
// Banners on, as a configured install has them: both adapters registered, the running
// version served by one network at weight 100, installed a year ago, on Wi-Fi (a stand-in
// network state is installed unless the test has its own). Everything is put back after.
#include <QDateTime>
#include <memory>

#include "ads/ui/ZQAdsManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"

namespace zq::test {

class ScopedBannerAds {
 public:
  explicit ScopedBannerAds(const QString& network = QStringLiteral("baidu")) {
    if (!dynamic_cast<FakeNetworkInfo*>(&NetworkInfo::shared())) {
      m_network = std::make_shared<FakeNetworkInfo>();
      NetworkInfo::install(m_network);
    }
    registerAdSdkAdapters();
    const QString config = QStringLiteral(R"({"status":0,"list":[{"appversion":"%1","adstype":0,"confs":[{"name":"%2","weight":100}]}]})")
                               .arg(ZQTools::getBundleShortVersionString(), network);
    ZQOnlineParams::setSource([config](const QString& key) -> std::optional<QString> {
      if (key == QLatin1String("Ads_switch_config")) return config;
      if (key == QLatin1String("WWAN_Ad_Switch")) return QStringLiteral("1");
      return std::nullopt;
    });
    ZQAdsManager::getAdsConfig();
    ZQOnlineParams::setSource(nullptr);
    UserDefaults::standard().setDate(Clock::current()->now().addDays(-365), QStringLiteral("InstallDate"));
  }
  ~ScopedBannerAds() {
    ZQAdsManager::resetForTesting();
    if (m_network) NetworkInfo::install(nullptr);
  }
  ScopedBannerAds(const ScopedBannerAds&) = delete;
  ScopedBannerAds& operator=(const ScopedBannerAds&) = delete;

 private:
  std::shared_ptr<FakeNetworkInfo> m_network;
};

}  // namespace zq::test
