#pragma once
// What the download queue tells the download manager, and the manager the download screen.
// Every method has an empty default, so a receiver implements only what it needs.
#include "models/ZQBaseModel.h"

#include <memory>

namespace zq {

class ZQDownloadItem;
class ZQError;

class ZQNewDownloadManagerDelegate {
 public:
  virtual ~ZQNewDownloadManagerDelegate() = default;
  // Progress of the running download (0 to 1), once a second.
  virtual void downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) {
    (void)id, (void)progress, (void)entityType;
  }
  virtual void changeSectionToFinishStatus(qint64 id) { (void)id; }
  virtual void changeSectionToStartDownload(qint64 id) { (void)id; }
  virtual void changeSectionToPauseDownload(qint64 id) { (void)id; }
  // The download failed; the error's message is shown to the user.
  virtual void downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) { (void)id, (void)error; }
  virtual void downloadTaskStatusDidChanged(qint64 id, qint64 entityType, qint64 status) {
    (void)id, (void)entityType, (void)status;
  }
  // Its file address was refused and must be fetched anew.
  virtual void downloadTaskUrlInvalid(const std::shared_ptr<ZQDownloadItem>& item) { (void)item; }
  // Its transfer ended with an HTTP status other than 200, 206 and 401, or failed
  // (code -1 for a transfer error, kDownloadWriteFailedCode when its file could not be
  // written, kDownloadShortFileCode when the service sent all it announced but that is not
  // the whole file).
  virtual void downloadTaskDisasterRecovery(const std::shared_ptr<ZQDownloadItem>& item, qint64 code) {
    (void)item, (void)code;
  }
};

// The failure code of a transfer whose file could not be written (a full disk).
inline constexpr qint64 kDownloadWriteFailedCode = -2;
// The failure code of a transfer that arrived whole as the reply announced it, but whose
// file is not the size its record gives: the file on the service is broken, not the
// connection.
inline constexpr qint64 kDownloadShortFileCode = -3;

}  // namespace zq
