#pragma once
// The reader's bookshelf screen, the reader home's first page: a stretchy pull-down
// background behind one grid whose section header is the recent-reading strip with the
// switch between the shelf's two views ("all": the books on the shelf and an add-book
// card; "bought": the books bought), the login prompt, empty label, error and loading
// views of the bought view, and for edit mode a bar over the window's top ("整理书架",
// "全选", "完成") and the edit bar sliding up from the bottom (delete, download). It owns
// no data: it renders the view model's lists and state, runs its commands and turns their
// results into tips. Its add-book delegate (the reader home) is asked to show the store.
#include <QPointer>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/WeakDelegate.h"
#include "reader/bookshelf/ui/ZQRBookShelfCurrentCell.h"
#include "reader/bookshelf/ui/ZQRBookShelfHistoryHeader.h"
#include "reader/bookshelf/ui/ZQRBookShelfViewModel.h"
#include "reader/framework/ui/base/ZQRViewController.h"

namespace zq::ui {
class Button;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQErrorView;
class ZQREditView;
class ZQRHeaderRefreshView;
class ZQRLoadingView;
class ZQRLoginView;
class ZQRBookShelfViewController;

class ZQRBookShelfViewControllerAddBookDelegate {
 public:
  virtual ~ZQRBookShelfViewControllerAddBookDelegate() = default;
  virtual void zqrBookShelfViewControllerDidClickdeAddBook(ZQRBookShelfViewController* shelf) = 0;
};

class ZQRBookShelfViewController : public ZQRViewController,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegate,
                                   public ZQRBookShelfHistoryHeaderDelegate,
                                   public ZQRBookShelfCurrentCellDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfViewController";
  static constexpr double kBackgroundHeight = 229;
  static constexpr double kCollectionTop = 64;
  explicit ZQRBookShelfViewController(std::shared_ptr<ZQRBookShelfViewModel> viewModel, QObject* parent = nullptr);
  ~ZQRBookShelfViewController() override;
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookShelfViewModel> model() const { return viewModelAs<ZQRBookShelfViewModel>(); }

  ZQRBookShelfViewControllerAddBookDelegate* addBookDelegate() const { return m_addBookDelegate.get(); }
  void setAddBookDelegate(ZQRBookShelfViewControllerAddBookDelegate* delegate, QObject* owner = nullptr) {
    m_addBookDelegate.set(delegate, owner);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void bindViewModel() override;

  ui::CollectionView* collectionView() const { return m_collectionView; }
  ui::CollectionViewFlowLayout collectionViewFlowLayout() const;
  ui::Label* emptyLabel() const { return m_emptyLabel; }
  ZQErrorView* errorView() const { return m_errorView; }
  ZQRLoadingView* loadingView() const { return m_loadingView; }
  ZQRLoginView* loginView() const { return m_loginView; }
  double backgroundHeight() const { return m_backgroundHeight; }
  ZQRHeaderRefreshView* headerRefreshView() const { return m_headerRefreshView; }
  ZQREditView* editView() const { return m_editView; }
  ui::View* customEditBar() const { return m_customEditBar; }
  ui::Button* selectAllButton() const { return m_selectAllButton; }
  ui::Button* finishEditButton() const { return m_finishEditButton; }

  void enterEditMode();
  void exitEditMode();
  void setupSelectWithCell(ZQRBookShelfCurrentCell* cell);
  void refreshEditView();
  void refreshEmptyLabelState();
  void showAlertWithTag(int tag);
  void alertViewWithTag(int tag, qint64 index);

  // ---- grid ----
  int numberOfItemsInSection(ui::CollectionView*, int section) override;
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) override;
  ui::CollectionReusableView* viewForSupplementaryElement(ui::CollectionView*, const QString& kind,
                                                          const ui::IndexPath& p) override;
  void didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

  // ---- header and cells ----
  void zqrBookShelfHistoryHeaderDidLongPressInSuperView(ZQRBookShelfHistoryHeader* header,
                                                         ui::GestureRecognizer* recognizer) override;
  void zqrBookShelfHistoryHeaderDidClickDeleteButtonWithItem(ZQRBookShelfHistoryHeader* header,
                                                              const ZQRBookShelfHistoryItemVMPtr& item) override;
  void zqrBookShelfCurrentCellDidLongPress(ZQRBookShelfCurrentCell* cell, ui::GestureRecognizer* recognizer) override;
  void zqrBookShelfCurrentCellDidClickDownloadButton(ZQRBookShelfCurrentCell* cell, ZQRDownloadButton* button) override;

 private:
  void setupCollectionView();
  void setupBackGround();
  void setupEditNavBar();
  void setupAssistView();
  void centreAssistView(ui::View* view);
  void reloadGrid();
  void showFailureTip(const QVariant& content);
  bool isRefreshing() const;
  void renderViewType(quint64 type);

  ui::WeakDelegate<ZQRBookShelfViewControllerAddBookDelegate> m_addBookDelegate;
  ui::CollectionView* m_collectionView = nullptr;
  ui::Label* m_emptyLabel = nullptr;
  ZQErrorView* m_errorView = nullptr;
  ZQRLoadingView* m_loadingView = nullptr;
  ZQRLoginView* m_loginView = nullptr;
  double m_backgroundHeight = kBackgroundHeight;
  ZQRHeaderRefreshView* m_headerRefreshView = nullptr;
  ZQREditView* m_editView = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_editViewTop;
  QPointer<ui::View> m_customEditBar;
  ui::Button* m_selectAllButton = nullptr;
  ui::Button* m_finishEditButton = nullptr;
  Observation m_refreshObservation;
  // Those of bindViewModel, made again at every binding.
  QList<Observation> m_observations;
};

}  // namespace zq
