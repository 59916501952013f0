/*
 * Keeps one fetched list in m_folders and one display state in viewShowType. The page is its own
 * table's data source and delegate, so the row callbacks read the list directly, while assigning
 * the state switches the visible view.
 */
#pragma once
// "包含此书的听单": the listen collections, of any user, that hold an entity (entity type
// 1 a book), one answer of up to 20 from the server, with loading, error and empty views.
// A row opens the collection's page as another user's.
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <QVariant>

namespace zq {

class ZQErrorView;
class ZQListenCollection;
class ZQLoadingWaitingView;

class ZQEntityInFolderVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  // ShowNone is the starting value and belongs to no view.
  enum ShowType { ShowNone = 0, ShowList = 1, ShowLoading = 2, ShowError = 3, ShowEmpty = 4 };
  static constexpr qint64 kPageSize = 20;
  static constexpr double kRowHeight = 70;
  ZQEntityInFolderVC(qint64 entityType, qint64 entityId, QObject* parent = nullptr);
  ~ZQEntityInFolderVC() override;

  qint64 entityType() const { return m_entityType; }
  qint64 entityId() const { return m_entityId; }
  void setTrackingParams(const QVariant& params);
  // Both accessors return the same list by reference; its contents change with the next successful
  // reply.
  const ZQList<ZQListenCollection>& dataSource() const { return m_folders; }
  const ZQList<ZQListenCollection>& folders() const { return m_folders; }
  // Public and observed from viewDidLoad on, so an assignment from outside switches the view as
  // well.
  Observable<int> viewShowType{ShowNone};

  // Creates the table on first call, so the result is not null even before viewDidLoad.
  ui::TableView* folderListTV();
  ui::TableView* tableView() { return folderListTV(); }
  ZQLoadingWaitingView* dataLoadingV();
  ZQErrorView* dataErrorV();
  ZQErrorView* emptyView();

  void requstListenFolderListData();
  void backToPopViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_folders.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  QRectF listFrame();
  void applyShowType(int type);

  // Set only by the constructor; each request of this page asks about the same entity.
  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
  ZQList<ZQListenCollection> m_folders;
  ui::TableView* m_table = nullptr;
  // These become null by themselves when the view is destroyed, and the accessor then builds a new
  // one.
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_emptyView;
};

}  // namespace zq
