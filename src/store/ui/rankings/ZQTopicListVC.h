#pragma once
// The page "专题": all type-1 topics as picture rows separated by grey strips, fifty a
// page, with pull-to-refresh (from the server) and load-more. A topic row opens its
// detail page.
#include "screen/ui/ZQBaseEntityListVC.h"

namespace zq {

class ZQTopic;
class ZQTopicListVCModel;

class ZQTopicListVC : public ZQBaseEntityListVC {
  Q_OBJECT
 public:
  explicit ZQTopicListVC(QObject* parent = nullptr);

  ZQTopicListVCModel* vcModel() const { return m_vcModel; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void initNavigationBar();
  void addRefresh();
  void requestDataWithFirstPage(bool firstPage, bool cache);

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  ZQTopicListVCModel* m_vcModel = nullptr;
};

}  // namespace zq
