#pragma once
// A reader list screen: one table, filling the screen under its own bar (content inset
// 64, first offset −64), showing the view model's sections of row view models. It reloads
// when the view model's content changes (an equal value is no change), adds pull-to-
// refresh (which runs the remote-data command with "forceGetRemoteData" 1) and load-more
// (the load-more command with `paramForInfiniteScroll`) when the view model asks for them
// as the view loads, ends their animations when the commands stop, and shows a short tip,
// by network state, for each failed load-more. A tap runs the selection command with the
// row's view model. The table is hidden while the loading view shows.
//
// Subclasses register their own cells and override the dequeue and configure steps.
#include <QPointer>

#include "platform/ui/TableView.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"
#include "reader/framework/ui/base/ZQRViewController.h"

namespace zq {

class ZQRTableViewController : public ZQRViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRTableViewController";
  static const QString kNoMoreDataTitle;  // "没有更多数据"

  explicit ZQRTableViewController(std::shared_ptr<ZQRTableViewModel> viewModel, QObject* parent = nullptr);
  ~ZQRTableViewController() override;
  QString className() const override { return QString::fromLatin1(kClassName); }

  ui::TableView* tableView() const { return m_tableView; }
  std::shared_ptr<ZQRTableViewModel> tableViewModel() const { return viewModelAs<ZQRTableViewModel>(); }

  void loadView() override;
  void viewDidLoad() override;
  void createContentView() override;
  void bindViewModel() override;
  QList<ui::View*> zqr_needHiddenViews() override;
  // Shows a tip for every failed result of the load-more command.
  void addPullUpCommandErrorTips();

  // ---- table answers ----
  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  QString titleForHeaderInSection(ui::TableView*, int section) override;
  QStringList sectionIndexTitlesForTableView(ui::TableView*) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  // ---- steps for subclasses ----
  virtual ui::TableViewCell* dequeueReusableCellWithIdentifier(ui::TableView* table, const QString& identifier,
                                                               const ui::IndexPath& indexPath);
  virtual void configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                             const std::shared_ptr<ZQRItemViewModel>& object);
  // Right after a pull-to-refresh has started the remote-data command.
  virtual void pullDownRefreshFinished() {}

 protected:
  // Everything loaded: the load-more footer is off and says so; otherwise it is on again
  // with its no-more state cleared. Nothing without a footer.
  void applyLoadAll(bool all);

 private:
  std::shared_ptr<ZQRItemViewModel> objectAt(const ui::IndexPath& indexPath) const;

  QPointer<ui::TableView> m_tableView;
  Observation m_dataSourceObservation;
};

}  // namespace zq
