#pragma once
// The announcers' radio: the programme-category grid over a stretching picture as the
// table's header, then the recommended programmes of the kind shown (hottest or newest).
// A tile opens the radio category screen at that category; pulling the table down beyond
// 30 points refreshes the page; the footer loads the next page of the kind shown.
#include "app/ui/ZQBaseEntityListVC.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQProgramme;
class ZQRadioCategory;
class ZQRadioCategoryView;
class ZQRadioVCModel;

class ZQAnnouncerRadioVC : public ZQBaseEntityListVC {
  Q_OBJECT
 public:
  explicit ZQAnnouncerRadioVC(QObject* parent = nullptr);

  ZQRadioVCModel* radioModel() const { return m_model; }
  // Made on first use: (0, −h, W, h) with h = W × 0.8 (0.7 on a tablet).
  ZQRadioCategoryView* categoryView();

  void viewDidLoad() override;
  // Switches the programme kind (1 hottest, 2 newest), fetching it when its list is empty.
  void switchProgrammeType(qint64 type);
  void openCategory(const std::shared_ptr<ZQRadioCategory>& category);

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewWillBeginDecelerating(ui::ScrollView* scrollView) override;

 private:
  void resultBlock(const std::shared_ptr<const class ZQError>& error);
  void loadNextPage();
  const QList<std::shared_ptr<ZQProgramme>>& shownProgrammes() const;

  ZQRadioVCModel* m_model = nullptr;
  QPointer<ZQRadioCategoryView> m_categoryView;
};

}  // namespace zq
