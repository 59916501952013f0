#pragma once
// The view models of the shelf grid's items: a book on the shelf (it follows the book's
// whole-book download and opens the reading screen at the saved place), a bought book
// (it opens the book's detail page) and the add-book cell.
#include <QList>
#include <memory>

#include "platform/ui/WeakDelegate.h"
#include "reader/bookshelf/ZQRBoughtBookInfo.h"
#include "reader/bookshelf/ZQRShelfBookInfo.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookDownloadTask;
class ZQRBookShelfCurrentVM;

// Download states of a shelf book.
enum ZQRShelfDownloadState : qint64 {
  ZQRShelfDownloadNotStarted = 0,
  ZQRShelfDownloadWaiting = 1,
  ZQRShelfDownloadDownloading = 2,
  ZQRShelfDownloadPaused = 3,
  ZQRShelfDownloadFinished = 4,
};

// Told of every change of a shelf book's download state and progress (main thread).
class ZQRBookShelfCurrentVMDelegate {
 public:
  virtual ~ZQRBookShelfCurrentVMDelegate() = default;
  virtual void ZQRBookShelfCurrentVMDidChangeDownloadStatus(ZQRBookShelfCurrentVM* viewModel, qint64 state) = 0;
  virtual void ZQRBookShelfCurrentVMDidChangeDownloadProgress(ZQRBookShelfCurrentVM* viewModel, double progress) = 0;
};

class ZQRBookShelfCurrentVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfCurrentVM";
  using ZQRViewModel::ZQRViewModel;
  ~ZQRBookShelfCurrentVM() override;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // A new command on every read: opens the reading screen at the book's saved place.
  std::shared_ptr<ZQRCommand> clickedCommand();

  qint64 downloadState() const { return m_downloadState; }
  void setDownloadState(qint64 state);
  double downloadProgress() const { return m_downloadProgress; }
  void setDownloadProgress(double progress);

  const ZQRShelfBookInfoPtr& shelfBookInfo() const { return m_shelfBookInfo; }
  void setShelfBookInfo(ZQRShelfBookInfoPtr info) { m_shelfBookInfo = std::move(info); }

  ZQRBookShelfCurrentVMDelegate* downloadDelegate() const { return m_downloadDelegate.get(); }
  void setDownloadDelegate(ZQRBookShelfCurrentVMDelegate* delegate, QObject* owner = nullptr) {
    m_downloadDelegate.set(delegate, owner);
  }

  std::shared_ptr<ZQRBookDownloadTask> downloadTask() const { return m_downloadTask.lock(); }
  // Mirrors the task's status and progress from now on (delivered on the main thread); the
  // observation of an earlier task ends. A null task changes nothing else.
  void setDownloadTask(const std::shared_ptr<ZQRBookDownloadTask>& task);

  // The book still has chapters to download: its count is not known yet (-1), or fewer
  // chapters are downloaded than it has.
  bool isShowDownloadButton() const;

 protected:
  void initialize() override;

 private:
  void endTaskObservation();

  qint64 m_downloadState = 0;
  double m_downloadProgress = 0;
  ZQRShelfBookInfoPtr m_shelfBookInfo;
  ui::WeakDelegate<ZQRBookShelfCurrentVMDelegate> m_downloadDelegate;
  std::weak_ptr<ZQRBookDownloadTask> m_downloadTask;
  QList<Observation> m_taskObservations;
};

class ZQRBookShelfBoughtVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfBoughtVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // A new command on every read: opens the book's detail page with {"dataId": id}.
  std::shared_ptr<ZQRCommand> clickedCommand();
  const ZQRBoughtBookInfoPtr& boughtBookInfo() const { return m_boughtBookInfo; }
  void setBoughtBookInfo(ZQRBoughtBookInfoPtr info) { m_boughtBookInfo = std::move(info); }

 private:
  ZQRBoughtBookInfoPtr m_boughtBookInfo;
};

// The add-book cell at the end of the "all" view; the screen hands its tap to its own
// add-book delegate.
class ZQRBookShelfEmptyVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfEmptyVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }
  // A new command on every read whose handler does nothing (it never completes).
  std::shared_ptr<ZQRCommand> clickedCommand();
};

using ZQRBookShelfCurrentVMPtr = std::shared_ptr<ZQRBookShelfCurrentVM>;
using ZQRBookShelfBoughtVMPtr = std::shared_ptr<ZQRBookShelfBoughtVM>;

}  // namespace zq

Q_DECLARE_METATYPE(zq::ZQRBookShelfCurrentVMPtr)
Q_DECLARE_METATYPE(QList<zq::ZQRBookShelfCurrentVMPtr>)
Q_DECLARE_METATYPE(QList<zq::ZQRBookShelfBoughtVMPtr>)
