#pragma once
// A reader book's detail page ("dataId"): two tabs side by side, the book's details with
// its comments and the catalogue. The page loads nothing itself; it owns the tabs' view
// models (each has it as parent), relays a refresh of one tab to the other, and, when it
// was opened from a reading screen ("readBookDetailVMEnterType" 1 with that screen under
// "kCurretnReadPageVC"), hands the tabs a command that goes back to that screen, moved to
// the chosen chapter, instead of opening a second one. `loading` is set by the page screen
// from the tabs' remote fetches.
#include <QList>
#include <QPointer>
#include <memory>

#include "platform/foundation/Observable.h"
#include "reader/book/ui/ZQRBookInfoCommentVM.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRChapterListVM;
class ZQRScrollPageContainerVC;

inline const QString kZQRReadBookDetailVMEnterTypeKey = QStringLiteral("readBookDetailVMEnterType");
inline const QString kZQRCurretnReadPageVCKey = QStringLiteral("kCurretnReadPageVC");

class ZQRBookDetailVM : public ZQRViewModel, public ZQRBookDetailTabParent {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookDetailVM";
  // The enter type of a page opened from a reading screen.
  static constexpr qint64 kEnterFromReading = 1;

  ZQRBookDetailVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookId() const { return m_bookId; }
  qint64 enterType() const { return m_enterType; }
  // The reading screen that opened the page; null once it is gone (or when none did).
  ZQRScrollPageContainerVC* curPageContainerVC() const;
  // The tabs in tab order.
  const QList<std::shared_ptr<ZQRViewModel>>& viewModels() const { return m_viewModels; }
  const std::shared_ptr<ZQRBookInfoCommentVM>& detailViewModel() const { return m_detail; }
  const std::shared_ptr<ZQRChapterListVM>& chapterListViewModel() const { return m_chapterList; }
  // True while a tab's remote fetch runs (the latest report of either tab wins).
  Observable<bool>& loading() { return m_loading; }

  // The detail tab's answer: the page is empty while that tab has no book to show.
  bool isDataEmpty() const override;

  // The tab shows its stored copy again.
  void reloadBookInfo();
  void reloadChapterList();
  // The refresh relay between the tabs: forced, the tab fetches from the service; else it
  // reads its store, then fetches only what is stale. A forced catalogue refresh does not
  // ask for the details back.
  void refreshBookDetailByForce(bool force);
  void refreshChapterListByForce(bool force) override;

  // A new command going back to the reading screen. Its input is nothing, or the pair
  // (book id, chapter or none): a chapter other than the one of the book's reading history
  // moves the reading screen to that chapter's first page first.
  std::shared_ptr<ZQRCommand> popToReadCommand();

 protected:
  void initialize() override;

 private:
  void returnToReading(const QVariant& input);

  qint64 m_bookId = 0;
  qint64 m_enterType = 0;
  QPointer<QObject> m_curPageContainerVC;  // a ZQRScrollPageContainerVC
  QList<std::shared_ptr<ZQRViewModel>> m_viewModels;
  std::shared_ptr<ZQRBookInfoCommentVM> m_detail;
  std::shared_ptr<ZQRChapterListVM> m_chapterList;
  Observable<bool> m_loading{false};
};

}  // namespace zq
