/*
 * Loads the shelf and the bought list, turns their records into cell view models, and runs sync,
 * delete and download for the screen. Each command wraps a private handler, which starts store,
 * network or downloader work; the result replaces a cell list, sets the view state and completes
 * the command. Late store and network answers reach the model through a weak pointer. A shelf cell
 * and its download are tied by the task pointer: starting a download stores the task in the cell,
 * and the delegate callback finds the cell by it.
 */
#include "reader/bookshelf/ui/ZQRBookShelfViewModel.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "base/IntervalTool.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"
#include "reader/bookshelf/ZQRBoughtBookListApi.h"
#include "reader/bookshelf/ZQRBoughtBookStoreHelper.h"
#include "reader/text/ZQRBookDownloader.h"
#include "reader/text/ZQRDownloadError.h"

namespace zq {

void ZQRBookShelfViewModel::initialize() {
  ZQRViewModel::initialize();
  setShouldRequestRemoteDataOnFirstViewWillAppear(false);
  setShouldEnableErrorView(false);
  setShouldEnableLoadingView(false);
  setShouldCustomLeftBarButtonItem(false);
}

const std::shared_ptr<ZQRBookShelfHistroyVM>& ZQRBookShelfViewModel::bookShelfHistoryVM() {
  if (!m_bookShelfHistoryVM) {
    m_bookShelfHistoryVM = ZQRViewModel::create<ZQRBookShelfHistroyVM>(services());
    emptyCellVM();
  }
  return m_bookShelfHistoryVM;
}

const std::shared_ptr<ZQRBookShelfEmptyVM>& ZQRBookShelfViewModel::emptyCellVM() {
  if (!m_emptyCellVM) m_emptyCellVM = ZQRViewModel::create<ZQRBookShelfEmptyVM>(services());
  return m_emptyCellVM;
}

void ZQRBookShelfViewModel::addSelectCellVM(const ZQRBookShelfCurrentVMPtr& cell) {
  // Null cells and repeats are dropped here, so loops over the selection can use its cells without
  // a null check. Cells compare by pointer, not by book id.
  if (cell && !m_selectCellVMs.contains(cell)) m_selectCellVMs.append(cell);
}

void ZQRBookShelfViewModel::removeSelectCellVM(const ZQRBookShelfCurrentVMPtr& cell) { m_selectCellVMs.removeAll(cell); }

std::shared_ptr<ZQRCommand> ZQRBookShelfViewModel::makeCommand(
    void (ZQRBookShelfViewModel::*handler)(const QVariant&, Completion)) {
  // The command is kept in a member of this object, so a strong capture would form a cycle and
  // neither would be freed. The weak pointer is usable only once a shared_ptr owns the object, so
  // commands cannot be made in the constructor.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  return ZQRCommand::initWithConsumeHandler([weak, handler](const QVariant& input, Completion completion) {
    // The locked pointer keeps the object alive until the handler returns. If the lock fails, the
    // command still completes, with no error and no value, so its caller is not left waiting.
    if (auto self = std::static_pointer_cast<ZQRBookShelfViewModel>(weak.lock()))
      (self.get()->*handler)(input, std::move(completion));
    else
      completion({}, {});
  });
}

#define ZQR_SHELF_COMMAND(getter, member, handler)                                   \
  const std::shared_ptr<ZQRCommand>& ZQRBookShelfViewModel::getter() {               \
    if (!member) member = makeCommand(&ZQRBookShelfViewModel::handler);              \
    return member;                                                                   \
  }
ZQR_SHELF_COMMAND(autoSyncOneTimePerDayCommand, m_autoSyncOneTimePerDayCommand, autoSync)
ZQR_SHELF_COMMAND(synchronizeBookCommand, m_synchronizeBookCommand, synchronize)
ZQR_SHELF_COMMAND(getLocalShelfBookCommand, m_getLocalShelfBookCommand, localShelf)
ZQR_SHELF_COMMAND(getBoughtBookCommand, m_getBoughtBookCommand, boughtBooks)
ZQR_SHELF_COMMAND(getLocalBoughtBookCommand, m_getLocalBoughtBookCommand, localBought)
ZQR_SHELF_COMMAND(multDeleteCommand, m_multDeleteCommand, multDelete)
ZQR_SHELF_COMMAND(multDownloadCommand, m_multDownloadCommand, multDownload)
ZQR_SHELF_COMMAND(oneItemDownloadCommand, m_oneItemDownloadCommand, oneItemDownload)
#undef ZQR_SHELF_COMMAND

// ---- the commands -------------------------------------------------------------------------

void ZQRBookShelfViewModel::autoSync(const QVariant& input, Completion completion) {
  const qint64 type = input.toLongLong();
  bool remote = false;
  // The daily key of the "all" view is looked at only for the "all" view, so time spent in
  // the bought view does not use up the day's synchronisation.
  if (type == ZQRShelfTypeAll && IntervalTool::checkIfOverTimeForKey(kBookShelfSyncWithBookShelfTypeAllKey)) {
    // Input 0 marks the synchronisation as automatic. When the key is not yet due, control reaches
    // the last branch instead, which reads the local shelf without the service.
    synchronizeBookCommand()->execute(0);
    remote = true;
  } else if (type == ZQRShelfTypeBought) {
    getBoughtBookCommand()->execute();
    remote = true;
  } else if (type == ZQRShelfTypeAll) {
    getLocalShelfBookCommand()->execute();
  }
  // The history has its own key, so it can be uploaded from either view, even on a call that reads
  // the shelf locally.
  if (IntervalTool::checkIfOverTimeForKey(kBookShelfSyncWithHistoryKey)) ZQRBookHistoryInfo::syncHistoryInfo();
  bookShelfHistoryVM()->reloadHistoryBooksFromDataBase();
  // Completes without waiting for the commands launched above; their outcome arrives through their
  // own completions and the view state.
  completion({}, remote);
}

void ZQRBookShelfViewModel::loadLocalShelf(std::function<void()> then) {
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  ZQRBookShelfStoreHelper::getBookShelfList([weak, then = std::move(then)](const QList<ZQRShelfBookInfoPtr>& books) {
    // Cells are rebuilt, not updated, so pointers taken before a load are no longer in the list.
    // `then` runs even if the model is gone, which is why callers lock their own weak pointer
    // again.
    if (auto self = std::static_pointer_cast<ZQRBookShelfViewModel>(weak.lock())) self->m_currentCellVMs = self->cellVMsWithDatas(books);
    then();
  });
}

void ZQRBookShelfViewModel::synchronize(const QVariant& input, Completion completion) {
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  ZQRBookShelfStoreHelper::syncBookShelfWithType(
      int(input.toLongLong()), [weak, completion](quint64 status, const QString& message) {
        // Comes before the reload, so that the cells are built from the store as this call leaves
        // it, and before the lock, so that it also runs when the model is gone.
        if (status == 101) ZQRBookShelfStoreHelper::removeHardAllBookInfo();
        auto self = std::static_pointer_cast<ZQRBookShelfViewModel>(weak.lock());
        if (!self) {
          completion({}, {});
          return;
        }
        self->loadLocalShelf([weak, completion, status, message] {
          auto self = std::static_pointer_cast<ZQRBookShelfViewModel>(weak.lock());
          if (self) {
            self->bookShelfHistoryVM()->reloadHistoryBooksFromDataBase();
            // refreshErrorViewType acts on the bought view only, so a failed synchronisation
            // leaves the view state of the "all" view as it was, with the reloaded local books in
            // the list.
            if (status != 0)
              self->refreshErrorViewType();
            else
              self->m_viewType.set(ZQRShelfViewContent);
          }
          completion(status == 0 ? ZQRCommandError() : ZQRCommandError::status(qint64(status)), message);
        });
      });
}

void ZQRBookShelfViewModel::localShelf(const QVariant&, Completion completion) {
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  loadLocalShelf([weak, completion] {
    auto self = std::static_pointer_cast<ZQRBookShelfViewModel>(weak.lock());
    if (!self) return completion({}, {});
    // An empty shelf gets the content state too, unlike an empty bought list, which gets the empty
    // state.
    self->m_viewType.set(ZQRShelfViewContent);
    completion({}, QVariant::fromValue(self->m_currentCellVMs));
  });
}

void ZQRBookShelfViewModel::boughtBooks(const QVariant&, Completion completion) {
  // Without a login no request is sent. The shown cells are cleared, but the stored records are
  // not touched.
  if (!ZQUserManager::shareUserManager().clientIsLogin()) {
    m_boughtCellVMs.set({});
    m_viewType.set(ZQRShelfViewEmpty);
    completion({}, {});
    return;
  }
  refreshLoadingViewType();
  auto api = std::make_shared<ZQRBoughtBookListApi>(0);
  auto parser = std::make_shared<ZQRBoughtBookListParser>();
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  api->startWithParse(
      parser,
      [weak, parser, completion](ZQRRequest&) {
        ZQRBoughtBookStoreHelper::removeHardAllBoughtBook();
        ZQRBoughtBookStoreHelper::mergeBookInfoList(parser->books());
        // The store calls above do not need the model, so they run even when the answer arrives
        // after it is gone.
        auto self = std::static_pointer_cast<ZQRBookShelfViewModel>(weak.lock());
        if (!self) return completion({}, {});
        self->m_boughtCellVMs.set(self->cellVMsWithDatas(parser->books()));
        if (parser->status() == 0) {
          self->m_viewType.set(self->m_boughtCellVMs.get().isEmpty() ? ZQRShelfViewEmpty : ZQRShelfViewContent);
          completion({}, QVariant::fromValue(self->m_boughtCellVMs.get()));
          return;
        }
        self->refreshErrorViewType();
        completion(ZQRCommandError::status(qint64(parser->status())), parser->errorMessage());
      },
      [weak, parser, completion](ZQRRequest& request) {
        auto self = std::static_pointer_cast<ZQRBookShelfViewModel>(weak.lock());
        // Status 4 clears both the stored and the shown list and ends in the empty state. Other
        // failures here leave both lists alone and change at most the view state.
        if (parser->status() == 4) {
          ZQRBoughtBookStoreHelper::removeHardAllBoughtBook();
          if (self) {
            self->m_boughtCellVMs.set({});
            self->m_viewType.set(ZQRShelfViewEmpty);
          }
        } else if (self) {
          self->refreshErrorViewType();
        }
        // With HTTP status 200 the parser's message is used. With another, such as 500, the
        // request's error description comes first, and the parser's message serves when the
        // request has no error object.
        const QString text = request.responseStatusCode() == 200
                                 ? parser->errorMessage()
                                 : (request.error() ? request.error()->description : parser->errorMessage());
        completion(ZQRCommandError::status(qint64(parser->status())), text);
      });
}

void ZQRBookShelfViewModel::localBought(const QVariant&, Completion completion) {
  refreshLoadingViewType();
  m_boughtCellVMs.set(cellVMsWithDatas(ZQRBoughtBookStoreHelper::getBookInfoList()));
  m_viewType.set(m_boughtCellVMs.get().isEmpty() ? ZQRShelfViewEmpty : ZQRShelfViewContent);
  completion({}, QVariant::fromValue(m_boughtCellVMs.get()));
}

void ZQRBookShelfViewModel::multDelete(const QVariant&, Completion completion) {
  if (m_selectCellVMs.isEmpty()) {
    completion(ZQRError{kBookShelfDeleteErrorDomain, kBookShelfNothingSelectedCode, QString(), QString()}, {});
    return;
  }
  // Active and waiting downloads are paused before the deletion, so they do not go on working for
  // books that are leaving the shelf.
  for (const auto& cell : m_selectCellVMs) {
    const qint64 state = cell->downloadState();
    if (state != ZQRShelfDownloadDownloading && state != ZQRShelfDownloadWaiting) continue;
    if (auto task = cell->downloadTask()) task->pauseDownloadByReason(ZQRBookDownloadPausedByUser);
  }
  // The callback captures just the completion, so it works without the model. Neither the
  // selection nor the current cells change here: that takes clearSelectCellVMs and a new load.
  ZQRBookShelfStoreHelper::deleteFromBookShelfWithBookIds(
      createIdsFromSelectedVMs(), [completion](quint64 status, const QString& message) {
        if (status == 101) ZQRBookShelfStoreHelper::removeHardAllBookInfo();
        if (status == 0)
          completion({}, message);
        else
          completion(ZQRError{kBookShelfSyncErrorDomain, qint64(status), QString(), QString()}, message);
      });
}

void ZQRBookShelfViewModel::multDownload(const QVariant&, Completion completion) {
  QList<ZQRBookShelfCurrentVMPtr> candidates;
  for (const auto& cell : m_selectCellVMs)
    if (cell->isShowDownloadButton()) candidates.append(cell);
  // This error means that no selected cell offers a download. If some do but are all running
  // already, the command starts nothing and completes without an error.
  if (candidates.isEmpty()) {
    completion(ZQRDownloadError::downloadErrorWithCode(101), {});
    return;
  }
  for (const auto& cell : candidates) {
    // oneItemDownload is a toggle and would pause a waiting or downloading cell, so only the other
    // two states are passed on. With one paused and one downloading book selected, the paused one
    // starts and the other carries on.
    const qint64 state = cell->downloadState();
    if (state == ZQRShelfDownloadNotStarted || state == ZQRShelfDownloadPaused)
      oneItemDownloadCommand()->execute(QVariant::fromValue(cell));
  }
  completion({}, {});
}

void ZQRBookShelfViewModel::oneItemDownload(const QVariant& input, Completion completion) {
  const auto cell = input.value<ZQRBookShelfCurrentVMPtr>();
  // Input without a cell, or a cell without a book record, is ignored and the command still
  // completes. Completion does not mean the download has ended; that is reported to
  // zqrBookDownloadTask.
  if (cell && cell->shelfBookInfo()) {
    switch (cell->downloadState()) {
      case ZQRShelfDownloadNotStarted:
      case ZQRShelfDownloadPaused: {
        // A paused task is never resumed: a new one takes its place.
        auto task = ZQRBookDownloadTask::initWithBookId(cell->shelfBookInfo()->bookIdValue());
        // The cell gets the task, and the task its delegate, before it is queued: a callback
        // arriving earlier would find no cell holding this pointer.
        cell->setDownloadTask(task);
        task->setDelegate(this, this);
        ZQRBookDownloader::shareDownloader().addTask(task);
        break;
      }
      case ZQRShelfDownloadWaiting:
      case ZQRShelfDownloadDownloading:
        if (auto task = cell->downloadTask()) task->pauseDownloadByReason(ZQRBookDownloadPausedByUser);
        break;
      default: break;
    }
  }
  completion({}, {});
}

// ---- helpers ---------------------------------------------------------------------------

QList<ZQRBookShelfCurrentVMPtr> ZQRBookShelfViewModel::cellVMsWithDatas(const QList<ZQRShelfBookInfoPtr>& datas) {
  QList<ZQRBookShelfCurrentVMPtr> cells;
  for (const auto& info : datas) {
    if (!info) continue;
    auto cell = ZQRViewModel::create<ZQRBookShelfCurrentVM>(services());
    cell->setShelfBookInfo(info);
    // Picks up a task the downloader already has for the book, so that after a reload its callback
    // finds the new cell.
    cell->setDownloadTask(ZQRBookDownloader::shareDownloader().downloadTaskWithBookId(info->bookIdValue()));
    cells.append(cell);
  }
  return cells;
}

QList<ZQRBookShelfBoughtVMPtr> ZQRBookShelfViewModel::cellVMsWithDatas(const QList<ZQRBoughtBookInfoPtr>& datas) {
  QList<ZQRBookShelfBoughtVMPtr> cells;
  for (const auto& info : datas) {
    if (!info) continue;
    auto cell = ZQRViewModel::create<ZQRBookShelfBoughtVM>(services());
    cell->setBoughtBookInfo(info);
    cells.append(cell);
  }
  return cells;
}

QList<qint64> ZQRBookShelfViewModel::createIdsFromSelectedVMs() const {
  QList<qint64> ids;
  for (const auto& cell : m_selectCellVMs)
    if (cell->shelfBookInfo()) ids.append(cell->shelfBookInfo()->bookIdValue());
  return ids;
}

ZQRBookShelfCurrentVMPtr ZQRBookShelfViewModel::bookViewModelWithDownloadTask(
    const std::shared_ptr<ZQRBookDownloadTask>& task) const {
  // A null task has to stop here, because it would compare equal to the first cell that has no
  // task.
  if (!task) return nullptr;
  for (const auto& cell : m_currentCellVMs)
    if (cell->downloadTask() == task) return cell;
  return nullptr;
}

void ZQRBookShelfViewModel::refreshLoadingViewType() {
  // Loading is shown only when there is nothing to display: with three cells in the current view a
  // refresh stays in the content state, with none it switches to loading.
  bool empty = false;
  if (m_bookShelfType.get() == ZQRShelfTypeAll)
    empty = m_currentCellVMs.isEmpty();
  else if (m_bookShelfType.get() == ZQRShelfTypeBought)
    empty = m_boughtCellVMs.get().isEmpty();
  else
    return;
  m_viewType.set(empty ? ZQRShelfViewLoading : ZQRShelfViewContent);
}

void ZQRBookShelfViewModel::refreshErrorViewType() {
  if (m_bookShelfType.get() != ZQRShelfTypeBought) return;
  m_viewType.set(ZQNetManager::getNetworkStatus() == 0 ? ZQRShelfViewNoNetwork : ZQRShelfViewFailed);
}

void ZQRBookShelfViewModel::zqrBookDownloadTask(const std::shared_ptr<ZQRBookDownloadTask>& task, const ZQRError& error) {
  if (!task) return;
  // Codes 101 and 10 count as finished, and any other code leaves the task paused.
  if (error.code == 101 || error.code == 10) {
    task->setDownloadStatus(ZQRBookDownloadFinished);
    if (const auto cell = bookViewModelWithDownloadTask(task); cell && cell->shelfBookInfo()) {
      // The count is zeroed in the store and in the cell's record, so the two agree without a
      // reload.
      ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithDownloadCount(cell->shelfBookInfo()->bookIdValue(), 0);
      cell->shelfBookInfo()->downloadCount = 0;
    }
  } else {
    task->setDownloadStatus(ZQRBookDownloadPaused);
  }
  setError(error);
  m_downloadError.set(error);
}

}  // namespace zq
