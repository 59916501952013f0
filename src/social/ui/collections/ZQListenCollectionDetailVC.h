#pragma once
// A listen collection's page: a stretching head, the action bar as the section header, and
// the collection's books and programmes, or one state row. No system bar: a floating back
// button and a drawn title bar take turns as the list scrolls, and a small turning
// indicator shows the page's own pull-to-refresh. The state and the loading live in
// ZQListenCollectionDetailVCModel; this class keeps the views, the actions of the action
// bar and head, and the editing mode (select, delete, move).
#include "ads/ui/ZQScreenAds.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/collections/ZQListenCollectionDetailEditingBar.h"
#include "social/ui/collections/ZQListenCollectionDetailVCModel.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQErrorView;
class ZQListenCollection;
class ZQListenCollectionDetailActionBar;
class ZQListenCollectionDetailEditingBar;
class ZQListenCollectionDetailHeadView;
class ZQListenCollectionRefreshView;
class ZQLoadingWaitingView;

class ZQListenCollectionDetailVC : public ZQBaseVC,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ZQAdsSDKDisplayDelegate {
  Q_OBJECT
 public:
  using Model = ZQListenCollectionDetailVCModel;
  static constexpr double kHeadHeight = 174;
  static constexpr double kActionBarHeight = 59;
  static constexpr double kEditingBarHeight = 54;
  static constexpr double kSpacerHeight = 10;
  static constexpr qint64 kMaxItems = 100;
  static constexpr int kMaxAdRetries = 10;

  // initWithListenCollecion:
  explicit ZQListenCollectionDetailVC(std::shared_ptr<ZQListenCollection> collection, QObject* parent = nullptr);
  ~ZQListenCollectionDetailVC() override;
  // initWithListenCollecionFolerId: the record is made at the first load, as kind 1.
  static ZQListenCollectionDetailVC* initWithListenCollecionFolerId(qint64 folderId);

  Model& model() { return *m_model; }
  std::shared_ptr<ZQListenCollection> listenCollection() const { return m_model->curListenCollection; }
  qint64 detailViewType() const { return m_model->detailViewType; }
  void setDetailViewType(qint64 type) { m_model->detailViewType = type; }

  void loadCollectionItemsData();

  // Views, made on first use.
  ui::TableView* contentTV();
  ZQListenCollectionDetailHeadView* detailHead();
  ZQListenCollectionDetailActionBar* actionBar();
  ZQListenCollectionDetailEditingBar* editingBar() const { return m_editingBar; }
  ZQListenCollectionRefreshView* refreshControl() const { return m_refreshControl; }
  ui::View* navBar() const { return m_navBar; }
  ui::Button* backButton() const { return m_backButton; }
  ZQLoadingWaitingView* loadingView();
  ZQErrorView* errorView();
  ZQErrorView* emptyView();
  ZQErrorView* notExistView();
  int adFailCount() const { return m_adFailCount; }

  // The action bar's and the head's actions.
  void listenCollectionAction(qint64 tag);
  void authorTapped();
  void refreshEditFolderNameBtn();

  // The editing mode.
  void showEditingBar();
  void dismissEditingBar();
  void setTableViewEdit();
  void setTableViewNormal();
  void editingBarAction(qint64 tag);
  // Deletes the selected items (what "确定" of the delete alert does).
  void deleteSelectedItems();
  // Moves the selected items into `target`; false when the limit refused it.
  bool moveSelectedItemsTo(const std::shared_ptr<ZQListenCollection>& target);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView*, int) override;
  ui::View* viewForHeaderInSection(ui::TableView* table, int) override;
  std::optional<ui::IndexPath> willSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView* scrollView, bool decelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

  void adViewReceiveAd(ui::View* adView) override;
  void adViewRequestFail(ui::View* adView) override;
  void adViewNeedHide(ui::View* adView) override;

 private:
  void createSubviews();
  void chooseMoveTarget();
  void reloadList();
  void applyFooter(Model::Footer action);
  void restIndicator();
  double statusBarHeight() const { return m_statusBarHeight; }
  QRectF adHostFrame() const;

  Model* m_model = nullptr;
  ui::TableView* m_table = nullptr;
  ZQListenCollectionDetailHeadView* m_head = nullptr;
  ZQListenCollectionDetailActionBar* m_actionBar = nullptr;
  QPointer<ui::TableViewHeaderFooterView> m_actionBarHolder;
  QPointer<ZQListenCollectionDetailEditingBar> m_editingBar;
  ZQListenCollectionRefreshView* m_refreshControl = nullptr;
  ui::View* m_navBar = nullptr;
  ui::Button* m_backButton = nullptr;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_emptyView;
  QPointer<ZQErrorView> m_notExistView;
  QRectF m_originalTableViewFrame;
  double m_statusBarHeight = 20;
  double m_naviBarHeight = 44;
  bool m_footerAttached = false;
  int m_adFailCount = 0;
};

}  // namespace zq
