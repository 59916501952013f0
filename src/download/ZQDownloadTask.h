#pragma once
// The transfer engine: one session, one file at a time. A job resumes from the size of
// its file with "Range: bytes=<size>-" and appends what arrives. The body is written only
// when it belongs there: a 206 (or a 200 naming its range) whose range starts at the
// file's size, or a plain 200 (which starts the file over when bytes were there). Other
// replies leave the file alone, and the queue sorts them by status. Every write is
// checked, and a job whose writes failed, whose byte count differs from what the reply
// announced, or whose file ends short of the whole length announced (a Content-Range's
// total, a plain 200's Content-Length) ends failed, never finished.
//
// Threads: start, pause and delete may be called from any thread. The reply and its data
// are handled on the session's own thread; state and progress reach the delegate on the
// main thread, except the "waiting" and "already running" answers of a start, which come
// on the caller's thread.
#include "platform/net/DownloadSession.h"

#include <QList>
#include <functional>
#include <memory>
#include <mutex>

namespace zq {

class ZQDownloadModel;
class ZQDownloadFileWriter;

class ZQDownloadDelegate {
 public:
  virtual ~ZQDownloadDelegate() = default;
  virtual void downloadWithTaskModel(const std::shared_ptr<ZQDownloadModel>& model, double progress) = 0;
  virtual void downloadWithTaskModelDidChangeState(const std::shared_ptr<ZQDownloadModel>& model, qint64 state) = 0;
};

class ZQDownloadTask final : public DownloadSessionDelegate {
 public:
  using FileWriterFactory = std::function<std::unique_ptr<ZQDownloadFileWriter>()>;

  static ZQDownloadTask& shareManager();

  void setDelegate(ZQDownloadDelegate* delegate);
  // Replaces how files are written (tests: a writer that fails); nullptr restores the
  // plain file writer.
  static void setFileWriterFactory(FileWriterFactory factory);

  void startWithDownloadModel(const std::shared_ptr<ZQDownloadModel>& model);
  // Cancels a running transfer; the job ends suspended (3) and its file keeps its bytes.
  void suspendWithDownloadModel(const std::shared_ptr<ZQDownloadModel>& model);
  // Stops and forgets the job whatever its state and deletes its file; no state is
  // reported for it afterwards.
  void deleteTaskWithDownloadModel(const std::shared_ptr<ZQDownloadModel>& model);
  void deleteLastDownloadintTask();
  bool canResumeDownlaodModel(const std::shared_ptr<ZQDownloadModel>& model);
  std::shared_ptr<ZQDownloadModel> downLoadingModelForTaskId(const QString& taskId) const;
  void removeDownLoadingModelForTaskID(const QString& taskId);

  QList<std::shared_ptr<ZQDownloadModel>> downloadingModels() const;
  QList<std::shared_ptr<ZQDownloadModel>> waitingDownloadModels() const;
  qint64 maxDownloadCount() const { return m_maxDownloadCount; }

  // Session events (on the session's thread).
  bool didReceiveResponse(DownloadTask& task, int status, const HeaderList& headers) override;
  void didReceiveData(DownloadTask& task, const QByteArray& chunk) override;
  void didComplete(DownloadTask& task, const std::optional<NetError>& error) override;

  // Forgets every job and waits for the session to stop (tests).
  void reset();

 private:
  ZQDownloadTask();
  ~ZQDownloadTask() override;
  DownloadSession& session();
  std::shared_ptr<ZQDownloadModel> modelForTask(const DownloadTask& task) const;
  void reportState(const std::shared_ptr<ZQDownloadModel>& model, qint64 state);
  void reportStateOnMain(const std::shared_ptr<ZQDownloadModel>& model, qint64 state);
  void postProgress(const std::shared_ptr<ZQDownloadModel>& model);
  std::unique_ptr<ZQDownloadFileWriter> makeWriter() const;

  mutable std::recursive_mutex m_mutex;  // the job collections and the delegate
  ZQDownloadDelegate* m_delegate = nullptr;
  std::unique_ptr<DownloadSession> m_session;
  QList<std::shared_ptr<ZQDownloadModel>> m_downloadingModels;
  QList<std::shared_ptr<ZQDownloadModel>> m_waitingDownloadModels;
  QMap<QString, std::shared_ptr<ZQDownloadModel>> m_downloadingModelDic;
  bool m_isBatchDownload = false;
  qint64 m_maxDownloadCount = 1;
};

}  // namespace zq
