/*
 * Backs the shelf grid's cells: taps become commands that push a reading or detail screen, and a
 * shelf book also mirrors its running download. The setters store a download value and pass it to
 * the delegate, so a task's news and direct calls take the same path. Task callbacks hop to the
 * main thread before they touch the view model. The commands hold their view model weakly and look
 * it up when they run.
 */
#include "reader/bookshelf/ui/ZQRBookShelfCurrentVM.h"

#include <QPointer>

#include "platform/foundation/Dispatch.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/text/ZQRBookDownloadTask.h"
#include "reader/text/ZQRDownloadStoreHelper.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"

namespace zq {

// Queued main-thread blocks may outlive this object; their QPointer then reads null and they do
// nothing.
ZQRBookShelfCurrentVM::~ZQRBookShelfCurrentVM() { endTaskObservation(); }

void ZQRBookShelfCurrentVM::initialize() {
  ZQRViewModel::initialize();
  // Written straight to the field, so the delegate is not told of this starting value.
  m_downloadState = ZQRShelfDownloadNotStarted;
}

void ZQRBookShelfCurrentVM::setDownloadState(qint64 state) {
  m_downloadState = state;
  if (auto* delegate = m_downloadDelegate.get()) delegate->ZQRBookShelfCurrentVMDidChangeDownloadStatus(this, state);
}

void ZQRBookShelfCurrentVM::setDownloadProgress(double progress) {
  m_downloadProgress = progress;
  if (auto* delegate = m_downloadDelegate.get()) delegate->ZQRBookShelfCurrentVMDidChangeDownloadProgress(this, progress);
}

void ZQRBookShelfCurrentVM::endTaskObservation() {
  for (auto& observation : m_taskObservations) observation.cancel();
  m_taskObservations.clear();
}

void ZQRBookShelfCurrentVM::setDownloadTask(const std::shared_ptr<ZQRBookDownloadTask>& task) {
  // Set before the null check: with a null task the old observations stay registered, but their
  // values no longer match m_downloadTask and are dropped. State and progress keep their last
  // values.
  m_downloadTask = task;
  if (!task) return;
  endTaskObservation();
  // The task's present values go through the setters first, so the delegate is brought up to date
  // before any later change arrives.
  setDownloadState(task->downloadStatus());
  setDownloadProgress(task->downloadProgress());
  // The task changes on its own thread; its values are taken here on the main thread, and
  // only while it is still this book's task.
  // (A task's last news may arrive after the downloader has let it go: it is compared by
  // identity, not by being alive.)
  QPointer<ZQRBookShelfCurrentVM> self(this);
  std::weak_ptr<ZQRBookDownloadTask> weakTask = task;
  // Two weak pointers share an owner when neither orders before the other, which holds even after
  // the task has expired. If task B replaces A, a late value from A fails this test.
  const auto current = [self, weakTask] {
    return self && !self->m_downloadTask.owner_before(weakTask) && !weakTask.owner_before(self->m_downloadTask);
  };
  m_taskObservations << task->observeDownloadProgress(
      nullptr,
      [self, current](double value) {
        // The test runs inside the dispatched block, not before it, because the task can be
        // replaced while the block waits in the queue.
        dispatchMain([self, current, value] {
          // The cast rounds to single precision: 0.1 arrives as about 0.100000001.
          if (current()) self->setDownloadProgress(static_cast<float>(value));
        });
      },
      false);
  m_taskObservations << task->observeDownloadStatus(
      nullptr,
      [self, current](qint64 value) {
        dispatchMain([self, current, value] {
          if (current()) self->setDownloadState(value);
        });
      },
      false);
}

bool ZQRBookShelfCurrentVM::isShowDownloadButton() const {
  if (!m_shelfBookInfo) return false;
  if (m_shelfBookInfo->downloadCount == -1) return true;
  // With 10 chapters, 7 downloaded gives true and 10 gives false.
  return ZQRDownloadStoreHelper::downloadedCountWithBookId(m_shelfBookInfo->bookIdValue()) < m_shelfBookInfo->downloadCount;
}

std::shared_ptr<ZQRCommand> ZQRBookShelfCurrentVM::clickedCommand() {
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  return ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion completion) {
    const auto self = std::static_pointer_cast<ZQRBookShelfCurrentVM>(weak.lock());
    if (self && self->m_shelfBookInfo) {
      const ZQRShelfBookInfo& book = *self->m_shelfBookInfo;
      QVariantMap params;
      // The history is read when the command runs, so a tap uses the place saved by then, not the
      // one at the time the command was made.
      if (const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(book.bookIdValue())) {
        params = {{QStringLiteral("bookId"), history->bookId},
                  {QStringLiteral("openChapterId"), history->chapterId},
                  {QStringLiteral("openChapterSection"), history->chapterSection},
                  {QStringLiteral("bookMaxSection"), history->totalSection},
                  {QStringLiteral("bookTitle"), history->name},
                  {QStringLiteral("openChapterPageOffset"), history->chapterPageOffset},
                  {QStringLiteral("chapterTotal"), history->totalSection}};
      } else {
        // A book without a history entry opens at section 1 with chapter id 0 and a chapter total
        // of 0.
        params = {{QStringLiteral("bookId"), book.bookIdValue()},
                  {QStringLiteral("openChapterId"), 0},
                  {QStringLiteral("openChapterSection"), 1},
                  {QStringLiteral("bookMaxSection"), 1},
                  {QStringLiteral("bookTitle"), book.name},
                  {QStringLiteral("openChapterPageOffset"), 0},
                  {QStringLiteral("chapterTotal"), 0}};
      }
      params.insert(QStringLiteral("chapterSort"), true);
      // Any update state other than 1 is passed on as 0.
      params.insert(QStringLiteral("updateState"), book.updateState == 1 ? 1 : 0);
      if (auto* services = self->services())
        services->pushViewModel(ZQRViewModel::create<ZQRScrollPageContainerVM>(services, params), true);
    }
    // Completion is reported even if the view model is gone or has no book, so the command does
    // not stay pending.
    completion({}, {});
  });
}

std::shared_ptr<ZQRCommand> ZQRBookShelfBoughtVM::clickedCommand() {
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  return ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion completion) {
    const auto self = std::static_pointer_cast<ZQRBookShelfBoughtVM>(weak.lock());
    if (self && self->m_boughtBookInfo) {
      // A bought book without an id still opens the detail page, with an invalid QVariant under
      // the key.
      const QVariant bookId = self->m_boughtBookInfo->bookId ? QVariant(*self->m_boughtBookInfo->bookId) : QVariant();
      if (auto* services = self->services())
        services->pushViewModel(ZQRViewModel::create<ZQRBookDetailVM>(services, QVariantMap{{kZQRDataIdKey, bookId}}),
                                true);
    }
    completion({}, {});
  });
}

std::shared_ptr<ZQRCommand> ZQRBookShelfEmptyVM::clickedCommand() {
  return ZQRCommand::initWithConsumeHandler([](const QVariant&, ZQRCommand::Completion) {});
}

}  // namespace zq
