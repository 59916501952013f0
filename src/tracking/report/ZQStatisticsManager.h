#pragma once
// Numbered statistics of the screens, turned into analytics events, ad shows and clicks, or
// the beta-install count; and the play and download counts reported to the log host.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "platform/foundation/NotificationCenter.h"

namespace zq {

class ZQLaunchAd;
class ZQLaunchAdsStatistics;

inline constexpr const char* kAddPlayActionCountNotice = "AddPlayActionCountNotice";
inline constexpr const char* kAddDownloadActionCountNotice = "AddDownloadActionCountNotice";
inline constexpr const char* kActionCountNoticeKey = "ActionCountNoticeKey";
inline constexpr const char* kBataTrialStatisticsKey = "BataTrialStatisticsKey";

// Named analytics events, and the download count.
class ZQUMStatistics {
 public:
  // With an argument: the event with the attributes {event: argument}; without: plain.
  void umStatisticsWithEvent(const QString& event, const std::optional<QVariant>& args);
  // Any thread: posts the download notice on the main queue, records "sum_download".
  static void downloadStatisticsWithId(qint64 downloadId, qint64 entityType);
};

// The once-per-installation beta-install count.
class ZQBataTrialStatistics {
 public:
  void countBataTrial();
};

class ZQStatisticsManager {
 public:
  static ZQStatisticsManager& shareManager();
  ~ZQStatisticsManager();

  // Types 1 to 15; other types do nothing. The ad types (1, 2, 11–15) take an ad record;
  // the event types a text or nothing.
  void statisticsWithType(qint64 type, const std::shared_ptr<ZQLaunchAd>& ad);
  void statisticsWithType(qint64 type, const std::optional<QString>& args = std::nullopt);

  ZQLaunchAdsStatistics& launchAdsStatistics();
  ZQUMStatistics& umStatistics();
  ZQBataTrialStatistics& bataTrialStatistics();

 private:
  ZQStatisticsManager();
  std::unique_ptr<ZQLaunchAdsStatistics> m_launchAdsStatistics;
  ZQUMStatistics m_umStatistics;
  ZQBataTrialStatistics m_bataTrialStatistics;
};

// Turns every play and download notice into a count report to the log host.
class ZQUserActionCount {
 public:
  static ZQUserActionCount& shareActionCount();
  ~ZQUserActionCount();
  void handlePlayActionNotice(const Notification& notice);
  void handleDownloadActionNotice(const Notification& notice);

 private:
  ZQUserActionCount();
  void regsiterNotice();
  void unregisterNotice();
  ObserverToken m_play;
  ObserverToken m_download;
};

// The debug hook of the statistics tips; shows nothing.
void showUmengTipsWithTitle(const QString& title);

}  // namespace zq
