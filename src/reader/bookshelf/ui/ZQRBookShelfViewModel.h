#pragma once
// The view model of the reader's shelf screen: the two views of the shelf ("all": the
// books on the shelf; "bought": the books bought), their cell view models, the view
// state, the edit mode and selection, and the commands through which the screen loads,
// synchronises, deletes and downloads. The full synchronisation with the service runs on
// its own at most once in 24 hours (and on every pull-down), the bought list is fetched
// each time the bought view shows, the reading history is uploaded at most once a day.
// It is the delegate of the download tasks it starts. Main thread only.
#include <QList>
#include <memory>
#include <optional>

#include "reader/bookshelf/ui/ZQRBookShelfCurrentVM.h"
#include "reader/bookshelf/ui/ZQRBookShelfHistroyVM.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/text/ZQRBookDownloadTask.h"

namespace zq {

enum ZQRShelfViewType : quint64 {
  ZQRShelfViewContent = 0,
  ZQRShelfViewLoading = 1,
  ZQRShelfViewEmpty = 2,
  ZQRShelfViewFailed = 3,
  ZQRShelfViewNoNetwork = 4,
};

enum ZQRShelfType : quint64 { ZQRShelfTypeAll = 0, ZQRShelfTypeBought = 1 };

inline const QString kBookShelfDeleteErrorDomain = QStringLiteral("BookShelfDeleteErrorDomain");
inline const QString kBookShelfSyncErrorDomain = QStringLiteral("BookShelfSyncErrorDomain");
inline constexpr qint64 kBookShelfNothingSelectedCode = 1001;
inline const QString kBookShelfSyncWithBookShelfTypeAllKey = QStringLiteral("kBookShelfSyncWithBookShelfTypeAll");
inline const QString kBookShelfSyncWithHistoryKey = QStringLiteral("kBookShelfSyncWithHistory");

class ZQRBookShelfViewModel : public ZQRViewModel, public ZQRBookDownloadTaskDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // Made on first read (with emptyCellVM).
  const std::shared_ptr<ZQRBookShelfHistroyVM>& bookShelfHistoryVM();
  const std::shared_ptr<ZQRBookShelfEmptyVM>& emptyCellVM();

  const QList<ZQRBookShelfCurrentVMPtr>& currentCellVMs() const { return m_currentCellVMs; }
  Observable<QList<ZQRBookShelfBoughtVMPtr>>& boughtCellVMs() { return m_boughtCellVMs; }

  // The edit selection, in the order the books were selected; a book is in it once.
  const QList<ZQRBookShelfCurrentVMPtr>& selectCellVMs() const { return m_selectCellVMs; }
  void addSelectCellVM(const ZQRBookShelfCurrentVMPtr& cell);
  void removeSelectCellVM(const ZQRBookShelfCurrentVMPtr& cell);
  bool isSelectedCellVM(const ZQRBookShelfCurrentVMPtr& cell) const { return m_selectCellVMs.contains(cell); }
  void clearSelectCellVMs() { m_selectCellVMs.clear(); }

  // ---- commands (made on first read) ----
  // Input: shelf type. (nil, true) when a remote refresh started, (nil, false) otherwise.
  const std::shared_ptr<ZQRCommand>& autoSyncOneTimePerDayCommand();
  // Input: 0 automatic, 1 manual. (nil, message) or (status, message).
  const std::shared_ptr<ZQRCommand>& synchronizeBookCommand();
  const std::shared_ptr<ZQRCommand>& getLocalShelfBookCommand();
  const std::shared_ptr<ZQRCommand>& getBoughtBookCommand();
  const std::shared_ptr<ZQRCommand>& getLocalBoughtBookCommand();
  const std::shared_ptr<ZQRCommand>& multDeleteCommand();
  const std::shared_ptr<ZQRCommand>& multDownloadCommand();
  // Input: a ZQRBookShelfCurrentVMPtr.
  const std::shared_ptr<ZQRCommand>& oneItemDownloadCommand();

  Observable<bool>& editMode() { return m_editMode; }
  bool isEditMode() const { return m_editMode.get(); }
  Observable<quint64>& viewType() { return m_viewType; }
  Observable<quint64>& bookShelfType() { return m_bookShelfType; }
  // Download failures, for the screen's tip (every assignment is a new failure).
  Observable<std::optional<ZQRError>>& downloadError() { return m_downloadError; }

  // Cells of shelf records (ZQRBookShelfCurrentVM, re-attached to a running download)
  // or of bought records (ZQRBookShelfBoughtVM); empty for none.
  QList<ZQRBookShelfCurrentVMPtr> cellVMsWithDatas(const QList<ZQRShelfBookInfoPtr>& datas);
  QList<ZQRBookShelfBoughtVMPtr> cellVMsWithDatas(const QList<ZQRBoughtBookInfoPtr>& datas);
  QList<qint64> createIdsFromSelectedVMs() const;
  ZQRBookShelfCurrentVMPtr bookViewModelWithDownloadTask(const std::shared_ptr<ZQRBookDownloadTask>& task) const;
  void refreshLoadingViewType();
  void refreshErrorViewType();

  void zqrBookDownloadTask(const std::shared_ptr<ZQRBookDownloadTask>& task, const ZQRError& error) override;

 protected:
  // The screen refreshes at every appearance through its own command and shows its own
  // loading, empty and error views: the base's automatic fetch, error view and back item
  // are off.
  void initialize() override;

 private:
  using Completion = ZQRCommand::Completion;
  std::shared_ptr<ZQRCommand> makeCommand(void (ZQRBookShelfViewModel::*handler)(const QVariant&, Completion));
  void autoSync(const QVariant& input, Completion completion);
  void synchronize(const QVariant& input, Completion completion);
  void localShelf(const QVariant& input, Completion completion);
  void boughtBooks(const QVariant& input, Completion completion);
  void localBought(const QVariant& input, Completion completion);
  void multDelete(const QVariant& input, Completion completion);
  void multDownload(const QVariant& input, Completion completion);
  void oneItemDownload(const QVariant& input, Completion completion);
  // Reads the visible shelf and sets currentCellVMs; then `then` on the main thread.
  void loadLocalShelf(std::function<void()> then);

  std::shared_ptr<ZQRBookShelfHistroyVM> m_bookShelfHistoryVM;
  std::shared_ptr<ZQRBookShelfEmptyVM> m_emptyCellVM;
  QList<ZQRBookShelfCurrentVMPtr> m_currentCellVMs;
  QList<ZQRBookShelfCurrentVMPtr> m_selectCellVMs;
  Observable<QList<ZQRBookShelfBoughtVMPtr>> m_boughtCellVMs;
  std::shared_ptr<ZQRCommand> m_autoSyncOneTimePerDayCommand;
  std::shared_ptr<ZQRCommand> m_synchronizeBookCommand;
  std::shared_ptr<ZQRCommand> m_getLocalShelfBookCommand;
  std::shared_ptr<ZQRCommand> m_getBoughtBookCommand;
  std::shared_ptr<ZQRCommand> m_getLocalBoughtBookCommand;
  std::shared_ptr<ZQRCommand> m_multDeleteCommand;
  std::shared_ptr<ZQRCommand> m_multDownloadCommand;
  std::shared_ptr<ZQRCommand> m_oneItemDownloadCommand;
  Observable<bool> m_editMode{false};
  Observable<quint64> m_viewType{ZQRShelfViewContent};
  Observable<quint64> m_bookShelfType{ZQRShelfTypeAll};
  Observable<std::optional<ZQRError>> m_downloadError;
};

}  // namespace zq
