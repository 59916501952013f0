#pragma once
// The list mode of the premium-picks screen: one big-cover row per loaded book, a
// load-more footer that asks the parent for more, a loading state and an error state with
// retry while no book has come yet. It loads nothing itself: the parent's loads reach it
// through the two load notifications and reloadWithData.
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "store/ui/boutique/ZQBoutiqueViewController.h"

namespace zq {

class ZQBigCoverTableViewCell;
class ZQRefreshFooter;

inline const QString kBoutiqueNormalCellId = QStringLiteral("ZQBoutiqueNormalVCcell");

class ZQBoutiqueNormalVC : public ZQBaseEntityListVC {
  Q_OBJECT
 public:
  explicit ZQBoutiqueNormalVC(QObject* parent = nullptr);
  ~ZQBoutiqueNormalVC() override;

  void viewDidLoad() override;

  const ZQBoutiqueBookList& dataSource() const { return m_books; }
  // Appends one load's books; the table reloads only while this mode shows.
  void reloadWithData(const std::optional<ZQBoutiqueBookList>& books);
  // Asks the parent for the next load, only while this mode shows.
  void loadMoreData();
  void handleWillStartToLoadMoreData(const Notification& note);
  void handleDidEndToLoadMoreData(const Notification& note);
  ZQRefreshFooter* footer() const { return m_footer; }

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override;

 private:
  ZQBoutiqueViewController* boutique() const;
  bool fromMyParent(const Notification& note) const;

  ZQBoutiqueBookList m_books;
  ZQRefreshFooter* m_footer = nullptr;
  ZQBigCoverTableViewCell* m_template = nullptr;
};

}  // namespace zq
