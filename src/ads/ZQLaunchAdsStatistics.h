#pragma once
// Ad shows and clicks: analytics events and advertiser pings for open-screen ads, and a
// compact record per statistic sent to the log host at once or kept in "adStatistic.json"
// and sent in batches at the intervals of the online parameter "ad_statistic_interval".
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/NotificationCenter.h"

namespace zq {

class ZQLaunchAd;

inline constexpr const char* kStatisticsDataLaunch = "StatisticsDataLaunch";
inline constexpr const char* kStatisticsDataBanner = "StatisticsDataBanner";
inline constexpr const char* kLaunchAdsStatisticsUploadKey = "ZQLaunchAdsStatisticsUploadKey";
inline constexpr const char* kBannerAdsStatisticsUploadKey = "ZQBannerAdsStatisticsUploadKey";

class ZQLaunchAdsStatistics {
 public:
  // Observes the app's did-become-active event from now on.
  ZQLaunchAdsStatistics();
  ~ZQLaunchAdsStatistics();
  ZQLaunchAdsStatistics(const ZQLaunchAdsStatistics&) = delete;
  ZQLaunchAdsStatistics& operator=(const ZQLaunchAdsStatistics&) = delete;

  // Op type 3 (show) / 1 (click); a click also reports the ad mission event.
  void adsShowActionWithArgs(const std::shared_ptr<ZQLaunchAd>& ad, qint64 statisticsType);
  void adsClickActionWithArgs(const std::shared_ptr<ZQLaunchAd>& ad, qint64 statisticsType);
  void uploadStatisticsWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad, qint64 statisticsType, qint64 opType);
  // {"id", "op", "type" (3 written as 1), "time", "net"}.
  static QJsonObject paramsWithLaunchAd(const ZQLaunchAd& ad, qint64 opType, qint64 adType);
  // Appends the record to its list in the file (launch type 1, banner types 4 and 5).
  void storeStatisticsWithDict(const std::optional<QJsonObject>& record);
  // The batch upload of the lists that are due. One batch at a time: a trigger while one
  // is in flight does nothing.
  void applicationDidBecomeActive();
  bool isBatchUploading() const { return m_batch != nullptr; }
  static bool checkNeedToUploadWithKey(const QString& key, double minInterval);
  // Seconds; 60 unless the online parameter names another value for list type 3 or 4.
  static double getUmengIntervalConfWithAdType(qint64 adType);
  static QString storePlistFilePath();
  static std::optional<QJsonObject> readStatisticFileToDictionary();
  static bool writeDictionaryToStatisticFile(const QJsonObject& dictionary);

  // The missions area reports the ad mission on every click through this handler.
  static void setFinishAdTaskHandler(std::function<void()> handler);

 private:
  struct Batch;
  ObserverToken m_activeToken;
  std::shared_ptr<Batch> m_batch;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
