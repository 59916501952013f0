/*
 * Keeps the job's task id behind a mutex of its own and turns a job into a download record, which
 * is a snapshot: address, progress and state are copied in once, at the moment of the call.
 */
#include "download/ZQDownloadModel.h"

#include "models/ZQDownloadItem.h"

namespace zq {

ZQDownloadModel::ZQDownloadModel(const QString& downloadUrl, const QString& savePath)
    : m_downloadUrl(downloadUrl), m_savePath(savePath) {}

QString ZQDownloadModel::taskId() const {
  std::lock_guard lock(m_taskIdMutex);
  return m_taskId;
}

void ZQDownloadModel::setTaskId(const QString& taskId) {
  std::lock_guard lock(m_taskIdMutex);
  m_taskId = taskId;
}

std::shared_ptr<ZQDownloadItem> ZQDownloadModel::convertToDownloadItem() const {
  auto item = ZQDownloadItem::downloadWithTaskId(taskId());
  item->dSourceUrl = m_downloadUrl;
  item->downloadProgress = progress();
  item->downloadStatus = state();
  return item;
}

}  // namespace zq
