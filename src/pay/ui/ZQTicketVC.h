#pragma once
// The user's listening tickets: a balance header, the exchange row, then one card per
// ticket, each followed by a grey gap. Pull to reload, scroll to the end for more; a card
// of a ticket still to be claimed claims it. Opened only for a logged-in user.
#include "pay/ui/ZQTicketExchangeCell.h"
#include "screen/ui/ZQBaseEntityListVC.h"

#include <QPointer>

namespace zq {

class ZQError;
class ZQErrorView;
class ZQMyStandingTopView;
class ZQTicketVCModel;

class ZQTicketVC : public ZQBaseEntityListVC, public ZQTicketExchangeCellDelegate {
  Q_OBJECT
 public:
  explicit ZQTicketVC(QObject* parent = nullptr);

  ZQTicketVCModel* vcModel() const { return m_vcModel; }
  ui::TableView* ticketTableView();
  ZQErrorView* ticketEmptyView();
  ZQMyStandingTopView* tableHeaderV();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void requestData();
  void loadMoreData();
  void setupBalance();
  void updateTicketStatus(const std::shared_ptr<ZQUserTicket>& ticket);
  void exchageTickctWithDataSource(const std::shared_ptr<ZQUserTicket>& ticket) override;

  // The address a row opens: the exchange page for row 0, the ticket's help page for a
  // card; none for a gap or a ticket without a help page.
  QString linkForRow(int row) const;
  // `address` with the session's token and device id added, percent-encoded, when it is a
  // page of the configured mobile web host; any other address is returned unchanged.
  static QString addressWithCredentials(const QString& address);

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void showFailureTip(const std::shared_ptr<const ZQError>& error);
  void endRefreshing();

  ZQTicketVCModel* m_vcModel = nullptr;
  QPointer<ZQErrorView> m_emptyView;
  QPointer<ZQMyStandingTopView> m_tableHeaderV;
};

}  // namespace zq
