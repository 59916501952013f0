#pragma once
// The names the download subsystem posts on the default notification centre, and its one
// posting helper that carries a payload.
#include <QVariant>

namespace zq {

inline constexpr const char* ZQDownloadManagerNotificationEndDownload = "ZQDownloadManagerNotificationEndDownload";
inline constexpr const char* ZQDownloadManagerNotificationDownloadStateChanged =
    "ZQDownloadManagerNotificationDownloadStateChanged";
inline constexpr const char* ZQDownloadManagerNotificationLeftCountIsZero = "ZQDownloadManagerNotificationLeftCountIsZero";
inline constexpr const char* ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission =
    "ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission";
inline constexpr const char* ZQDownloadManagerNotificationAutoPauseAllUncompleteMission =
    "ZQDownloadManagerNotificationAutoPauseAllUncompleteMission";
inline constexpr const char* ZQDownloadManagerNotificationDeleteAllUncompleteMission =
    "ZQDownloadManagerNotificationDeleteAllUncompleteMission";
inline constexpr const char* ZQDownloadManagerNotificationDeleteAllDownloadedSection =
    "ZQDownloadManagerNotificationDeleteAllDownloadedSection";
inline constexpr const char* ZQDownloadManagerNotificationDeleteOneDownloadFile =
    "ZQDownloadManagerNotificationDeleteOneDownloadFile";

// Posts `name` on the default centre with the centre's own stand-in object as sender. An
// invalid `data` posts no user info at all; otherwise {"Key": "Downloader", "Data": data}.
void sendNotificationWithName(const QString& name, const QVariant& data = QVariant());

// The object that stands for the default centre as the sender of these posts.
QObject* downloadNotificationCenterObject();

}  // namespace zq
