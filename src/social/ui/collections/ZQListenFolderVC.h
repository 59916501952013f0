#pragma once
// The collection square ("听单"): a grid of six recommended collections and a list of
// well-rated ones, each block under a header row whose more button opens the more page.
// Cached lists show first; a pull refreshes from the server.
#include "mine/ui/ZQMoreHeaderCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQErrorView;
class ZQListenCollection;
class ZQListenFolderVCModel;
class ZQLoadingWaitingView;

class ZQListenFolderVC : public ZQBaseVC,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public ZQMoreHeaderCellDelegate {
  Q_OBJECT
 public:
  enum ShowType { ShowContent = 1, ShowLoading = 2, ShowError = 3 };
  static constexpr double kHeaderRowHeight = 45;

  explicit ZQListenFolderVC(QObject* parent = nullptr);

  ZQListenFolderVCModel* vcModel() const { return m_vcModel; }
  ui::TableView* contentTV();
  ZQErrorView* dataErrorV();
  ZQLoadingWaitingView* dataLoadingV();
  qint64 viewShowType() const { return m_viewShowType; }
  void setViewShowType(qint64 type);

  void headerRefresh();
  void pushToListenFolderDetailVCWithDetail(const std::shared_ptr<ZQListenCollection>& collection);
  void moreBtnTouch(ZQMoreHeaderCell* cell, ui::Button* sender) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView*, int) override { return 0; }
  std::optional<ui::IndexPath> willSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  QRectF tableFrame();

  ZQListenFolderVCModel* m_vcModel = nullptr;
  ui::TableView* m_table = nullptr;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  qint64 m_viewShowType = 0;
};

}  // namespace zq
