#pragma once
// A full-screen list of the recommended programmes of one kind, twenty at a time: the
// first page on opening (always from the server), more by the load-more footer until a
// short page arrives. A row opens the programme's detail screen.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <functional>

namespace zq {

class ZQProgramme;

class ZQProgrammeListVC : public ZQBaseEntityListVC {
  Q_OBJECT
 public:
  using Finish = std::function<void(const ZQList<ZQProgramme>& page)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;
  static constexpr qint64 kPageSize = 20;

  explicit ZQProgrammeListVC(QObject* parent = nullptr);

  qint64 ViewType() const { return m_viewType; }
  void setViewType(qint64 type) { m_viewType = type; }
  const ZQList<ZQProgramme>& programmeList() const { return m_programmeList; }
  void setProgrammeList(const ZQList<ZQProgramme>& list) { m_programmeList = list; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // The page-view id reported on appearing: 33 for kind 1, else 34.
  qint64 trackViewId() const { return m_viewType == 1 ? 33 : 34; }
  void initNavigationBar();
  void initRefreshView();
  void loadProgrammeListFinish(Finish finish, Failure failure);
  void loadMoreProgrammeListDataFinish(Finish finish, Failure failure);
  // The first page into the list (the error view's retry runs it too).
  void loadFirstPage();

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_programmeList.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 82; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void loadMore();

  qint64 m_viewType = 0;
  ZQList<ZQProgramme> m_programmeList;
};

}  // namespace zq
