#pragma once
// The open-screen ad manager: which ad to show at launch, when to show one again, and the
// marks it keeps between runs.
#include <QtGlobal>
#include <memory>

namespace zq {

class ZQLaunchAd;

inline constexpr const char* kAdRecordAppTerminatedKey = "AdRecordAppTerminatedKey";

class ZQOpenAdManager {
 public:
  static ZQOpenAdManager& shareInstance();

  // The app is ending: stores 1 under "AdRecordAppTerminatedKey".
  void recordAppTerminatedEvent();
  // Whether the mark of recordAppTerminatedEvent is set.
  bool isApplicationBeTerminated() const;
  // Clears the mark; the home page's advert step does so once it asked for new adverts.
  void consumeAppTerminateEventOnce();

  // The ad to show now; none until the ad lists are kept here (a test may supply one).
  std::shared_ptr<ZQLaunchAd> currentShowOpenAd() const { return m_currentShowOpenAd; }
  void setCurrentShowOpenAd(std::shared_ptr<ZQLaunchAd> ad) { m_currentShowOpenAd = std::move(ad); }
  // YES when an ad was shown before ("ShowLaunchAdImageIntervalKey") and the show
  // interval (online parameter "openAd_showTime_interal", minutes, when positive) has
  // passed since.
  bool checkIsTimeToShowOpenAd() const;
  // Seconds a stored ad list of `type` stays fresh: for the home banners (type 4) and the
  // category banners (type 5) the "AdBanner" entry of the online parameter "cache_time"
  // (a JSON object), 0 (always expired) when the JSON has no such number, 14400 when the
  // parameter is missing or not JSON; 14400 for other types.
  double adCacheValidTimeWithType(qint64 type) const;
  // Asks for the ad lists again (counted until the lists are kept here).
  void requestOpenAdDataSource() { ++m_dataSourceRequests; }
  int dataSourceRequests() const { return m_dataSourceRequests; }

 private:
  ZQOpenAdManager() = default;
  std::shared_ptr<ZQLaunchAd> m_currentShowOpenAd;
  int m_dataSourceRequests = 0;
};

}  // namespace zq
