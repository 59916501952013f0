#pragma once
// The open-screen ad manager: which ad to show at launch and on return to the foreground,
// the service's own ad list and the outside partner's ads kept on the device with their
// pictures, the rotation through the own list, and the marks it keeps between runs.
//
// Nothing on the show path touches the network: an ad is taken from the stored tables and
// counts only when its picture is already on disk. Fetching and downloading happen when
// the app becomes active and serve the next show. Main thread, except the picture writes.
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include <QJsonObject>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ImageLoad;
class SerialQueue;
class ZQLaunchAd;

inline constexpr const char* kAdRecordAppTerminatedKey = "AdRecordAppTerminatedKey";
inline constexpr const char* kShowLaunchAdImageIntervalKey = "ShowLaunchAdImageIntervalKey";
inline constexpr const char* kGetAdImageIntervalKey = "GetAdImageIntervalKey";
inline constexpr const char* kNextAppLaunchShowAdOrderKey = "NextAppLaunchShowAdOrderKey";
// The key-value table of the own ads, in rotated order.
inline constexpr const char* kLaunchAdTable = "LaunchAd";
// The simple-cache key of the partner ads ({"list": [ad dictionaries]}).
inline constexpr const char* kPartnerAdCacheKey = "ZQOpenAdManager";

class ZQOpenAdManager {
 public:
  // Sends an ad statistic; the launch installs the statistics dispatcher's.
  using StatisticsReporter = std::function<void(qint64 type, const std::shared_ptr<ZQLaunchAd>& ad)>;

  // The one manager, created at the first call of a process.
  static ZQOpenAdManager& shareInstance();
  // Ends the manager; the next shareInstance starts as a new process would (tests).
  static void releaseSharedInstance();
  static void setStatisticsReporter(StatisticsReporter reporter);
  ~ZQOpenAdManager();

  // The app is ending: stores 1 under "AdRecordAppTerminatedKey".
  void recordAppTerminatedEvent();
  // Whether the mark of recordAppTerminatedEvent is set.
  bool isApplicationBeTerminated() const;
  // Clears the mark; the home page's advert step does so once it asked for new adverts.
  void consumeAppTerminateEventOnce();

  // The ad to show now, or none: the own pick (which advances the rotation), else the
  // partner's first valid ad when an own list arrived within the fetch interval, had no
  // own ad in its window, and the online switch "openAd_vendor_switch" allows partners.
  std::shared_ptr<ZQLaunchAd> currentShowOpenAd();
  // YES when the show interval (online parameter "openAd_showTime_interal", minutes, when
  // positive) has passed since the last show ("ShowLaunchAdImageIntervalKey").
  bool checkIsTimeToShowOpenAd();
  // Fetches the ad lists when the fetch interval has passed, otherwise downloads the
  // pictures still missing (at once on Wi-Fi or 4G, else 60 s later).
  void requestOpenAdDataSource();
  // Hands the statistic to the installed reporter.
  void statisticsWithType(qint64 type, const std::shared_ptr<ZQLaunchAd>& ad);
  // Seconds a stored ad list of `type` stays fresh: for the home banners (type 4) and the
  // category banners (type 5) the "AdBanner" entry of the online parameter "cache_time"
  // (a JSON object), 0 (always expired) when the JSON has no such number, 14400 when the
  // parameter is missing or not JSON; 14400 for other types.
  double adCacheValidTimeWithType(qint64 type) const;

  double openAdGetDataInteral() const { return m_openAdGetDataInteral; }
  double launchAdShowIntervaltTime() const { return m_launchAdShowIntervaltTime; }
  bool successSumaroOpenAd() const { return m_successSumaroOpenAd; }
  bool hasSumaroAdData() const { return m_hasSumaroAdData; }
  // Picture loads still held (emptied when a non-empty own list arrives).
  size_t runningPictureLoads() const { return m_tempIVArray.size(); }
  // Waits until every picture handed to the writer is on disk (tests).
  void waitForPictureWrites();

 private:
  ZQOpenAdManager();

  void requestLaunchAdData();
  void requestQuarloOpenAdData();
  void requestToutiaoOpenAdData();
  void cleanLaunchAdCache();
  void cacheLaunchAd(const ZQList<ZQLaunchAd>& ads);
  std::shared_ptr<ZQLaunchAd> curShowAdFromCache();
  void cleanToutiaoKPAdCache();
  void cacheToutiaoKPAd(const ZQList<ZQLaunchAd>& ads);
  ZQList<ZQLaunchAd> partnerAdsFromCache() const;
  std::shared_ptr<ZQLaunchAd> curShowAdFromToutiaoCache();
  bool checkAdIsValid(const std::shared_ptr<ZQLaunchAd>& ad);
  bool checkAdIsValid(const QJsonObject& dic);
  bool checkAdIsValid(const QString& icon, double startMs, double endMs, qint64 type);
  void downloadSumaroAdIcon();
  void downloadToutiaoAdIcon();
  void getNextLaunchAppIcon();
  bool dowloadAdImgWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad);
  // Runs `pass` at once on Wi-Fi or 4G, else after 60 s (never cancelled).
  void runDownloadPass(std::function<void(ZQOpenAdManager&)> pass);
  void readFetchInterval();
  void readShowInterval();

  double m_openAdGetDataInteral = 14400;
  double m_launchAdShowIntervaltTime = 3600;
  bool m_successSumaroOpenAd = false;
  bool m_hasSumaroAdData = false;
  std::vector<std::shared_ptr<ImageLoad>> m_tempIVArray;
  std::unique_ptr<SerialQueue> m_writer;
  // Tells delayed passes and request completions whether this manager still lives.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zq
