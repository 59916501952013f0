#pragma once
// Prepares one chapter for the reading screen on the preparation thread: its text from
// the store, or else its source path (and price) from the service by the parallel
// gateway, the text fetched and decrypted and stored; then styled and paginated (the
// page file is reused when it fits).
//
// ZQRReadDataPrepareQueue runs the jobs on one serial queue, newest first: a submit pushes
// the job on a stack and posts one drain task, which pops the newest job. A job that was
// dropped (its chapter left the windows) is skipped; outcomes reach the main thread.
// A job waits for its replies in a nested event loop of the queue's thread, which may run
// a later drain task: that one returns at once, and the running drain goes on popping, so
// jobs still run one at a time.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "models/ZQRChapter.h"
#include "reader/framework/base/ZQRError.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/text/ZQRResourcePathApi.h"
#include "reader/text/ZQRStyledText.h"
#include "reader/text/ZQRTextPaginator.h"

namespace zq {

class SerialQueue;

struct ZQRPrepareJob {
  qint64 bookId = 0;
  ZQRChapter chapter;
  bool autoBuy = false;
  qint64 userId = -10000;
  ZQRParagraphStyle titleStyle;
  ZQRParagraphStyle bodyStyle;
  QSizeF frameSize;
  // Set from the main thread when the job's chapter left the windows.
  std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
};

struct ZQRPrepareOutcome {
  qint64 chapterId = 0;
  ZQRStyledText text;
  QList<ZQRPageRange> pages;
  std::shared_ptr<ZQRBookPrice> price;
  QString attach;  // the free preview of an unpaid chapter
  std::optional<ZQRError> error;
  std::optional<ZQRError> payError;
};

class ZQRReadDataPrepareHandler {
 public:
  explicit ZQRReadDataPrepareHandler(ZQRPrepareJob job) : m_job(std::move(job)) {}

  // On the preparation thread.
  ZQRPrepareOutcome startPrepareData();

  // Sends `api` synchronously, decodes its reply and has `parser` read it. On failure
  // `error()` holds the transport error, the parser's error, or one built from the reply's
  // "status" and "msg" (code −1 with a fixed text when there is no usable status).
  bool requestSourcePathWithApi(const std::shared_ptr<ZQRRequest>& api, const std::shared_ptr<ZQRParseProtocol>& parser);
  const std::optional<ZQRError>& error() const { return m_error; }

  // The automatic purchase that takes the place of the parallel call for a book with its
  // automatic-purchase flag on and a real user. Unset (the payment model is not built) or
  // answering none, the chapter goes by the parallel call.
  using AutoPurchaseStep = std::function<std::optional<ZQRSourcePath>(const ZQRPrepareJob& job,
                                                                      std::optional<ZQRError>* error)>;
  static void setAutoPurchaseStep(AutoPurchaseStep step);

 private:
  std::optional<ZQRSourcePath> sourcePathByParallelCall(std::shared_ptr<ZQRBookPrice>* price);
  ZQRPrepareJob m_job;
  std::optional<ZQRError> m_error;
};

class ZQRReadDataPrepareQueue {
 public:
  ZQRReadDataPrepareQueue();
  // Waits for the job running, if any.
  ~ZQRReadDataPrepareQueue();
  // The reading screens' queue, for the whole process.
  static std::shared_ptr<ZQRReadDataPrepareQueue> shared();

  using Deliver = std::function<void(const ZQRPrepareOutcome& outcome)>;
  // `deliver` runs on the main thread while `receiver` lives.
  void submit(ZQRPrepareJob job, QPointer<QObject> receiver, Deliver deliver);
  // Waits until every submitted job has run or been skipped (tests).
  void waitIdle();
  // Skips every job not yet started and waits for the running one: nothing is left
  // laying out text when the application object goes. Run when the application is about
  // to quit; tests run it after each screen test.
  void stopAll();
  SerialQueue& serialQueue() { return *m_queue; }

  // The work a job does; replaced by tests that script jobs.
  using Work = std::function<ZQRPrepareOutcome(const ZQRPrepareJob& job)>;
  void setWork(Work work) { m_work = std::move(work); }

 private:
  struct Entry {
    ZQRPrepareJob job;
    QPointer<QObject> receiver;
    Deliver deliver;
  };
  void drain();

  std::unique_ptr<SerialQueue> m_queue;
  std::mutex m_mutex;
  std::condition_variable m_idle;
  QList<std::shared_ptr<Entry>> m_stack;
  bool m_running = false;
  Work m_work;
};

}  // namespace zq
