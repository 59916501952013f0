#pragma once
// The banner-ad registry (one per process): the adapter of each network by key, and a new
// adapter for a screen of the network that the ads library's choice (ZQBannerAdChoice:
// the configuration of the running version, the may-show rule, the weighted draw) gives.
#include <QJsonValue>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ads/ZQBannerAdChoice.h"

namespace zq::ui {
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQAdsSDK;

class ZQAdsManager {
 public:
  using AdapterFactory = std::function<ZQAdsSDK*(const QRectF& frame, ui::ViewController* screen)>;

  static ZQAdsManager& shareAdsManager();

  // Stores the adapter class of `key`, replacing an earlier one.
  void registSDKWithKey(const QString& key, AdapterFactory factory);
  // Rereads the three online parameters; an unreadable configuration, or one without
  // "status", keeps the networks read before.
  static void getAdsConfig();
  // The "confs" of the running version's entry of `list` ("adstype" 0), else of the entry
  // with the greatest version, dotted parts compared as numbers; none when `list` is not
  // an array or has no entry.
  static std::optional<QJsonValue> getCurVersionBannerAdsConfigWithParam(const QJsonValue& list);
  // Whether a banner may be shown now.
  static bool couldShowAd();
  // A network key drawn by weight (a draw 0–99 against the running sums), or none.
  std::optional<QString> getSDKRandomWeightKey() const;
  // A new adapter for `screen` (the caller owns it), or none when no banner may or can show.
  ZQAdsSDK* adSDKWithFrame(const QRectF& frame, ui::ViewController* screen);

  const QStringList& weightKeys() const { return ZQBannerAdChoice::shared().weightKeys(); }
  const std::vector<double>& weights() const { return ZQBannerAdChoice::shared().weights(); }
  static double adFreePeriod();
  static int cellularSwitch();
  // Back to the state of a new process (tests).
  static void resetForTesting();

 private:
  ZQAdsManager() = default;
  std::map<QString, AdapterFactory> m_sdkClassMap;
};

// Registers the two networks' adapters with the ads manager (once, at launch).
void registerAdSdkAdapters();

}  // namespace zq
