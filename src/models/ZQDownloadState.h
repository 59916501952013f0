#pragma once
// The state of a chapter's or a programme audio's download (`downloadStatus` of sections,
// audios and download items; `d_downloadState` of the download table).
#include <QtGlobal>

namespace zq {

enum ZQDownloadState : qint64 {
  ZQDownloadStateNone = 0,         // no download row
  ZQDownloadStateWaiting = 1,      // queued
  ZQDownloadStateDownloading = 2,
  ZQDownloadStatePaused = 3,
  ZQDownloadStateFinished = 4,     // the file is on the device
  ZQDownloadStateRenewingUrl = 5,  // its address expired and a new one is asked for; never stored
};

}  // namespace zq
