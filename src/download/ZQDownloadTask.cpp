/*
 * Runs HTTP transfers into files and reports how each ended. A start claims a slot, asks for the
 * bytes after those on disk and registers the job under its task id; the session's events find the
 * job again through that id. didReceiveResponse decides whether the body belongs in the file,
 * didReceiveData writes it, and didComplete judges the result and frees the slot before the
 * delegate hears of it. The engine's mutex guards the collections, each job's mutex its task and
 * writer, and no method here holds both at once.
 */
#include "download/ZQDownloadTask.h"

#include "API/ZQClientInfo.h"
#include "download/DownloadFiles.h"
#include "download/DownloadLog.h"
#include "download/ZQDownloadModel.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace zq {

namespace {

class PlainFileWriter final : public ZQDownloadFileWriter {
 public:
  // Append must be named when not truncating: QFile opened with WriteOnly alone empties the file,
  // and the bytes already fetched would be lost.
  bool open(const QString& path, bool truncate) override {
    m_file.setFileName(path);
    return m_file.open(truncate ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append));
  }
  bool write(const QByteArray& data) override {
    return m_file.isOpen() && m_file.write(data) == data.size();
  }
  bool close() override {
    if (!m_file.isOpen()) return true;
    // QFile::close() returns nothing, so the flush is done first for its result, and error() is
    // read afterwards to catch a failure of the close itself.
    const bool flushed = m_file.flush();
    m_file.close();
    return flushed && m_file.error() == QFileDevice::NoError;
  }

 private:
  QFile m_file;
};

std::mutex g_writerMutex;
ZQDownloadTask::FileWriterFactory g_writerFactory;

QByteArray header(const HeaderList& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value.trimmed();
  }
  return QByteArray();
}

// A "Content-Range: bytes S-E/T" or "bytes */T" answer. start is -1 when no range can be
// read ("*/T" names none); total is -1 when unknown ("S-E/*") or unreadable.
struct ContentRange {
  qint64 start = -1;
  qint64 total = -1;
};

ContentRange parseContentRange(const QByteArray& value) {
  ContentRange range;
  if (!value.startsWith("bytes ")) return range;
  const QByteArray rest = value.mid(6).trimmed();
  const qsizetype slash = rest.indexOf('/');
  if (slash < 0) return range;
  bool ok = false;
  const qint64 total = rest.mid(slash + 1).toLongLong(&ok);
  if (ok && total >= 0) range.total = total;
  const QByteArray span = rest.left(slash);
  const qsizetype dash = span.indexOf('-');
  if (dash <= 0) return range;
  const qint64 start = span.left(dash).toLongLong(&ok);
  bool endOk = false;
  const qint64 end = span.mid(dash + 1).toLongLong(&endOk);
  if (ok && endOk && start >= 0 && end >= start && (range.total < 0 || end < range.total)) range.start = start;
  return range;
}

// Escapes what a URL may not hold but leaves delimiters and '%' as they are, so an address that is
// already escaped is not escaped twice: "a b%20c" becomes "a%20b%20c".
QUrl escapedUrl(const QString& text) {
  return QUrl(QString::fromUtf8(QUrl::toPercentEncoding(text, "!#$&'()*+,/:;=?@[]~%")), QUrl::StrictMode);
}

}  // namespace

ZQDownloadTask& ZQDownloadTask::shareManager() {
  static ZQDownloadTask* const engine = new ZQDownloadTask();  // lives as long as the process
  return *engine;
}

ZQDownloadTask::ZQDownloadTask() = default;
ZQDownloadTask::~ZQDownloadTask() = default;

void ZQDownloadTask::setDelegate(ZQDownloadDelegate* delegate) {
  std::lock_guard lock(m_mutex);
  m_delegate = delegate;
}

void ZQDownloadTask::setFileWriterFactory(FileWriterFactory factory) {
  std::lock_guard lock(g_writerMutex);
  g_writerFactory = std::move(factory);
}

std::unique_ptr<ZQDownloadFileWriter> ZQDownloadTask::makeWriter() const {
  std::lock_guard lock(g_writerMutex);
  // The factory runs with g_writerMutex held, so it must not call setFileWriterFactory: the mutex
  // is not recursive and the thread would block on itself.
  if (g_writerFactory) return g_writerFactory();
  return std::make_unique<PlainFileWriter>();
}

DownloadSession& ZQDownloadTask::session() {
  std::lock_guard lock(m_mutex);
  if (!m_session) m_session = std::make_unique<DownloadSession>(this, QStringLiteral("ZQDownloadTask"));
  return *m_session;
}

// Claims a slot for the job or parks it. With the limit of 1 and another job in
// m_downloadingModels, the job joins the waiting list, is entered by task id so that it can be
// found, and the caller gets false.
bool ZQDownloadTask::canResumeDownlaodModel(const std::shared_ptr<ZQDownloadModel>& model) {
  if (m_isBatchDownload) return true;
  {
    std::lock_guard lock(m_mutex);
    if (static_cast<quint64>(m_downloadingModels.size()) < static_cast<quint64>(m_maxDownloadCount)) {
      m_waitingDownloadModels.removeAll(model);
      if (!m_downloadingModels.contains(model)) m_downloadingModels.append(model);
      return true;
    }
    if (!m_waitingDownloadModels.contains(model)) {
      m_waitingDownloadModels.append(model);
      m_downloadingModelDic.insert(model->taskId(), model);
    }
    model->setState(ZQDownloadModel::Waiting);
  }
  reportState(model, ZQDownloadModel::Waiting);
  return false;
}

void ZQDownloadTask::startWithDownloadModel(const std::shared_ptr<ZQDownloadModel>& model) {
  if (!model) {
    qCDebug(lcDownload) << "downloadModel can't not nil";
    return;
  }
  if (!canResumeDownlaodModel(model)) return;
  std::shared_ptr<DownloadTask> task;
  {
    std::lock_guard lock(model->m_mutex);
    task = model->m_task;
  }
  if (task && task->state() == DownloadTask::State::Running) {
    model->setState(ZQDownloadModel::Running);
    reportState(model, ZQDownloadModel::Running);
    return;
  }
  if (!task || task->state() == DownloadTask::State::Canceling || task->state() == DownloadTask::State::Completed) {
    // Asks for an uncoded body, because the Range offset and the length checks count bytes of the
    // file itself.
    HeaderList headers{{"Accept-Encoding", "identity"},
                       {"ClientVersion", getZZClientVersion().toUtf8()},
                       {"User-Agent", getZZClientInfo().toUtf8()},
                       {"Referer", Config::value(QStringLiteral("api.refererDomain")).toUtf8()}};
    const qint64 offset = fileSizeWithPath(model->savePath());
    if (offset >= 1) {
      // A file of 500 bytes asks for "bytes=500-", from the first byte it lacks; a size of 0 sends
      // no Range header.
      const QByteArray range = "bytes=" + QByteArray::number(offset) + '-';
      headers.append({"Range", range});
      qCDebug(lcDownload) << "startWithDownloadModel, range =" << range;
    }
    const QString taskId = model->taskId();
    {
      std::lock_guard lock(m_mutex);
      m_downloadingModelDic.insert(taskId, model);
    }
    task = session().dataTask(escapedUrl(model->downloadUrl()), headers, taskId);
    // The task is stored and the marks of an earlier attempt are cleared before resume(), so the
    // first event already finds this task on the job and no old pause or failure decides the new
    // result.
    std::lock_guard lock(model->m_mutex);
    model->m_task = task;
    model->m_deleted = false;
    model->m_suspending = false;
    model->m_writeBody = false;
    model->m_writeFailed = false;
    model->m_badReply = false;
    model->m_statusCode = 0;
    model->m_completeLength = -1;
  }
  task->resume();
}

void ZQDownloadTask::suspendWithDownloadModel(const std::shared_ptr<ZQDownloadModel>& model) {
  if (!model) return;
  std::shared_ptr<DownloadTask> task;
  {
    std::lock_guard lock(model->m_mutex);
    task = model->m_task;
  }
  if (task && task->state() == DownloadTask::State::Running) {
    model->m_suspending = true;
    task->cancel();
  }
}

void ZQDownloadTask::deleteTaskWithDownloadModel(const std::shared_ptr<ZQDownloadModel>& model) {
  if (!model) return;
  std::shared_ptr<DownloadTask> task;
  {
    std::lock_guard lock(model->m_mutex);
    // Marked first: from here on modelForTask refuses the session's events for this job, and
    // reports already queued for the main thread drop out.
    model->m_deleted = true;
    task = std::move(model->m_task);
    model->m_task.reset();
    model->m_writer.reset();  // a write in progress keeps its own reference until it returns
    model->m_writeBody = false;
  }
  if (task) task->cancel();
  {
    std::lock_guard lock(m_mutex);
    m_downloadingModels.removeAll(model);
    m_waitingDownloadModels.removeAll(model);
    const QString taskId = model->taskId();
    // The entry goes only if it is still this job's; a newer job may have been started under the
    // same task id.
    if (m_downloadingModelDic.value(taskId) == model) m_downloadingModelDic.remove(taskId);
  }
  const QString path = model->savePath();
  if (!path.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path)) {
    qCDebug(lcDownload) << "delete file error" << path;
  }
}

void ZQDownloadTask::deleteLastDownloadintTask() {
  std::shared_ptr<ZQDownloadModel> last;
  {
    std::lock_guard lock(m_mutex);
    if (!m_downloadingModels.isEmpty()) last = m_downloadingModels.last();
  }
  if (last) deleteTaskWithDownloadModel(last);
}

std::shared_ptr<ZQDownloadModel> ZQDownloadTask::downLoadingModelForTaskId(const QString& taskId) const {
  std::lock_guard lock(m_mutex);
  return m_downloadingModelDic.value(taskId);
}

void ZQDownloadTask::removeDownLoadingModelForTaskID(const QString& taskId) {
  std::lock_guard lock(m_mutex);
  m_downloadingModelDic.remove(taskId);
}

QList<std::shared_ptr<ZQDownloadModel>> ZQDownloadTask::downloadingModels() const {
  std::lock_guard lock(m_mutex);
  return m_downloadingModels;
}

QList<std::shared_ptr<ZQDownloadModel>> ZQDownloadTask::waitingDownloadModels() const {
  std::lock_guard lock(m_mutex);
  return m_waitingDownloadModels;
}

// Both tests matter: the id leads to the job, and the pointer comparison rejects a late event of a
// task that a restart has replaced, which carries the same id.
std::shared_ptr<ZQDownloadModel> ZQDownloadTask::modelForTask(const DownloadTask& task) const {
  const auto model = downLoadingModelForTaskId(task.taskDescription());
  if (!model) return nullptr;
  std::lock_guard lock(model->m_mutex);
  return model->m_task.get() == &task && !model->m_deleted ? model : nullptr;
}

void ZQDownloadTask::reportState(const std::shared_ptr<ZQDownloadModel>& model, qint64 state) {
  ZQDownloadDelegate* delegate;
  {
    std::lock_guard lock(m_mutex);
    delegate = m_delegate;
  }
  if (delegate) delegate->downloadWithTaskModelDidChangeState(model, state);
}

// The deleted mark is tested when the closure runs, not when it is queued, so a delete made on the
// main thread in between silences the report.
void ZQDownloadTask::reportStateOnMain(const std::shared_ptr<ZQDownloadModel>& model, qint64 state) {
  dispatchMain([this, model, state] {
    if (model->m_deleted) return;  // a deleted job reports nothing
    model->setState(state);
    reportState(model, state);
  });
}

void ZQDownloadTask::postProgress(const std::shared_ptr<ZQDownloadModel>& model) {
  // One pending report at a time: it reads the newest progress when it runs.
  if (model->m_progressPosted.exchange(true)) return;
  dispatchMain([this, model] {
    // Cleared before the progress is read: a chunk that arrives after the read then posts a new
    // report instead of being missed.
    model->m_progressPosted = false;
    if (model->m_deleted) return;
    ZQDownloadDelegate* delegate;
    {
      std::lock_guard lock(m_mutex);
      delegate = m_delegate;
    }
    if (delegate) delegate->downloadWithTaskModel(model, model->progress());
  });
}

// Sorts the reply by status and range before a byte is written. Traced for 500 bytes on disk: a
// 206 with "bytes 500-999/1000" appends, with base 500, expected 1000 and progress 0.5; a plain
// 200 of 1000 bytes empties the file and starts at base 0; a 206 starting at 400 is refused. Other
// statuses, such as 401 or 416, leave m_writeBody false.
bool ZQDownloadTask::didReceiveResponse(DownloadTask& task, int status, const HeaderList& headers) {
  const auto model = modelForTask(task);
  if (!model) return false;
  qCDebug(lcDownload) << "response =" << status << redactedUrl(task.url());
  {
    std::lock_guard lock(model->m_mutex);
    model->m_statusCode = status;
    const qint64 offset = fileSizeWithPath(model->m_savePath);
    const QByteArray encoding = header(headers, "Content-Encoding").toLower();
    // A coded body's length says nothing about the file's bytes.
    const qint64 announced = encoding.isEmpty() || encoding == "identity" ? task.expectedContentLength() : -1;
    qint64 base = offset;
    bool truncate = false;
    model->m_writeBody = false;
    const ContentRange range = parseContentRange(header(headers, "Content-Range"));
    model->m_completeLength = range.total;
    // A 200 that names its range is a part like a 206, not the whole file.
    if (status == 206 || (status == 200 && range.start >= 0)) {
      const qint64 start = range.start;
      if (start >= 0 && start == offset) {
        model->m_writeBody = true;
      } else if (start == 0) {
        model->m_writeBody = true;  // the file from its first byte: start over
        truncate = offset > 0;
        base = 0;
      } else {
        // A range that does not continue the file would corrupt it.
        qCDebug(lcDownload) << "range reply starts at" << start << "but the file holds" << offset;
        model->m_badReply = true;
        return false;
      }
    } else if (status == 200) {
      model->m_writeBody = true;
      truncate = offset > 0;  // the whole file again: drop what was there
      base = 0;
      model->m_completeLength = announced;
    }
    if (model->m_writeBody) {
      model->m_writer = makeWriter();
      if (!model->m_writer->open(model->m_savePath, truncate)) {
        model->m_writer.reset();
        model->m_writeBody = false;
        model->m_writeFailed = true;
        return false;
      }
    }
    model->m_announcedLength = announced;
    // With 500 bytes kept and 500 announced this is 1000. Unknown stays -1, which leaves the
    // progress alone in didReceiveData and skips the byte count test in didComplete.
    model->m_expectedContentLength = announced >= 0 ? base + announced : -1;
    model->m_totalBytesRead = base;
    const double progress =
        announced >= 0 && base + announced > 0 ? std::min(1.0, double(base) / double(base + announced)) : 0.0;
    model->m_progress = progress;
    model->setState(ZQDownloadModel::Running);
  }
  reportStateOnMain(model, ZQDownloadModel::Running);
  return true;
}

void ZQDownloadTask::didReceiveData(DownloadTask& task, const QByteArray& chunk) {
  const auto model = modelForTask(task);
  if (!model) return;
  std::shared_ptr<ZQDownloadFileWriter> writer;
  {
    std::lock_guard lock(model->m_mutex);
    if (model->m_deleted || model->m_suspending || !model->m_writeBody || !model->m_writer) return;
    writer = model->m_writer;
  }
  const bool written = writer->write(chunk);  // unlocked: the disk may be slow
  {
    std::lock_guard lock(model->m_mutex);
    // The writer is compared too, because a delete followed by a restart gives the job another
    // writer, whose counts this chunk must not touch.
    if (model->m_deleted || model->m_writer != writer) return;  // deleted while writing
    if (!written) {
      qCDebug(lcDownload) << "write failed:" << model->m_savePath;
      // Set before the cancel: the end may then arrive as cancelled, and without this mark
      // didComplete would take it for a pause.
      model->m_writeFailed = true;
      model->m_writeBody = false;
      model->m_writer->close();
      model->m_writer.reset();
      task.cancel();
      return;
    }
    const qint64 total = model->m_totalBytesRead += chunk.size();
    const qint64 expected = model->m_expectedContentLength.load();
    if (expected > 0) model->m_progress = std::min(1.0, double(total) / double(expected));
  }
  postProgress(model);
}

// Closes the file, then picks the end state by precedence: a write failure or a bad range beats a
// cancellation, a cancellation beats other errors, and an end without error still has to pass the
// length tests. Finished therefore says only that the transfer ended; a 401 or 416 can end so too,
// and the queue reads the status.
void ZQDownloadTask::didComplete(DownloadTask& task, const std::optional<NetError>& error) {
  qCDebug(lcDownload) << "task status =" << static_cast<int>(task.state())
                      << ", error =" << (error ? error->code : 0);
  const auto model = modelForTask(task);
  if (!model) return;
  qint64 endState;
  {
    std::lock_guard lock(model->m_mutex);
    bool writeOk = true;
    if (model->m_writer) {
      // Closed before the size on disk is measured below, so buffered bytes are counted, and a
      // flush that fails still fails the job.
      writeOk = model->m_writer->close();
      model->m_writer.reset();
    }
    if (!writeOk) model->m_writeFailed = true;
    model->m_task.reset();
    // The body may match its own length and still leave the file short of the whole
    // length the reply announced (a part of the file sent as if it were all of it).
    const qint64 whole = model->m_completeLength.load();
    // Traced: 500 bytes on disk and a reply "bytes 500-799/1000" of 300 bytes give 800 read and
    // 800 expected, which match, but the file has 800 of 1000 and the job fails.
    const bool bytesMissing = model->m_writeBody &&
                              ((model->m_expectedContentLength.load() >= 0 &&
                                model->m_totalBytesRead.load() != model->m_expectedContentLength.load()) ||
                               (whole >= 0 && fileSizeWithPath(model->m_savePath) != whole));
    if (model->m_writeFailed || model->m_badReply) {
      endState = ZQDownloadModel::Failed;
    } else if ((error && error->isCancelled()) || model->m_suspending) {
      endState = ZQDownloadModel::Suspended;
    } else if (error) {
      // A job without an address ends finished rather than failed, which leads the queue's
      // finishEvent to its empty-address branch, where the record is marked as renewing its
      // address.
      endState = model->m_downloadUrl.isEmpty() ? ZQDownloadModel::Finished : ZQDownloadModel::Failed;
    } else if (bytesMissing) {
      qCDebug(lcDownload) << "byte count" << model->m_totalBytesRead.load() << "of"
                          << model->m_expectedContentLength.load() << "leaves the file short of" << whole;
      endState = ZQDownloadModel::Failed;
    } else {
      endState = ZQDownloadModel::Finished;
    }
    if (endState == ZQDownloadModel::Finished) model->m_progress = 1.0;
  }
  {
    std::lock_guard lock(m_mutex);
    // The slot is freed before the report, since the queue starts its next record from that report
    // and would otherwise find a job still in flight.
    m_downloadingModels.removeAll(model);
    const QString taskId = model->taskId();
    if (m_downloadingModelDic.value(taskId) == model) m_downloadingModelDic.remove(taskId);
  }
  reportStateOnMain(model, endState);
}

void ZQDownloadTask::reset() {
  QList<std::shared_ptr<ZQDownloadModel>> models;
  std::unique_ptr<DownloadSession> session;
  {
    std::lock_guard lock(m_mutex);
    models = m_downloadingModelDic.values();
    // A job that has claimed its slot but is not yet entered by id is only in m_downloadingModels,
    // so both collections are merged.
    for (const auto& m : m_downloadingModels) {
      if (!models.contains(m)) models.append(m);
    }
    m_downloadingModels.clear();
    m_waitingDownloadModels.clear();
    m_downloadingModelDic.clear();
    session = std::move(m_session);
  }
  for (const auto& model : models) {
    std::lock_guard lock(model->m_mutex);
    model->m_deleted = true;
    model->m_writer.reset();  // a write in progress keeps its own reference until it returns
    model->m_task.reset();  // its session goes away below
  }
  // Invalidated with no lock held, because an event still running on the session's thread may need
  // those locks to finish.
  if (session) session->invalidateAndCancel();
}

}  // namespace zq
