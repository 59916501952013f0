#pragma once
// The points exchange, the second child page of the points page: what points can buy, in
// the server's groups, each row with a picture, a name, a price and an exchange button.
// A row opens the item's help page; the button checks the login and the balance, asks for
// confirmation in a pop-up, sends the exchange and lowers the displayed balance.
#include <memory>

#include "models/ZQExchangeItemGroup.h"
#include "pay/ui/ZQPointsChildVC.h"
#include "pay/ui/ZQPointsExchangeCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQExchangeTipHUD;

class ZQExchangeListVCDelegate {
 public:
  virtual ~ZQExchangeListVCDelegate() = default;
  // The pop-up's "去做任务赚积分": show the tasks.
  virtual void startDoMission(QObject* sender) = 0;
};

class ZQExchangeListVC : public ZQPointsChildVC, public ZQPointsExchangeCellDelegate {
  Q_OBJECT
 public:
  static constexpr double kSpacerHeight = 10;

  explicit ZQExchangeListVC(QObject* parent = nullptr);
  ~ZQExchangeListVC() override;

  ZQExchangeListVCDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQExchangeListVCDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }
  const ZQList<ZQExchangeItemGroup>& dataSource() const { return m_dataSource; }
  std::shared_ptr<ZQExchangeItem> selectedItem() const { return m_selectedItem.lock(); }
  // The pop-up opened by the last exchange tap, while it shows.
  ZQExchangeTipHUD* tipHUD() const;

  // Items sit on the even rows of a group, a spacer between two items: n items give n rows
  // for 0 or 1, else 2n − 1. The item of a row, or null for a spacer or outside the data.
  static int rowsForItemCount(qsizetype count);
  std::shared_ptr<ZQExchangeItem> itemAtIndexPath(const ui::IndexPath& path) const;

  void loadData() override;
  // The groups of an exchange-list reply shown: the table reloads and the container learns
  // the new content height.
  void showGroups(ZQList<ZQExchangeItemGroup> groups);
  void exchangeButtonDidTap(ZQPointsExchangeCell* cell) override;
  void onDoMissionAction();
  // Sends the exchange of the item the confirmation was opened for.
  void onPointExchangeAction(const std::shared_ptr<ZQExchangeItem>& item);
  void sendExchangeRequest(const std::shared_ptr<ZQExchangeItem>& item);

  int numberOfSectionsInTableView(ui::TableView*) override { return int(m_dataSource.size()); }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView*, int) override;
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 protected:
  void setupTableView(ui::TableView* table) override;

 private:
  void bindDataToCell(const ZQExchangeItem& item, ZQPointsExchangeCell* cell, const ui::IndexPath& path);

  ui::WeakDelegate<ZQExchangeListVCDelegate> m_delegate;
  ZQList<ZQExchangeItemGroup> m_dataSource;
  std::weak_ptr<ZQExchangeItem> m_selectedItem;
  QPointer<ZQExchangeTipHUD> m_tipHUD;
};

}  // namespace zq
