#pragma once
// The letters page of My messages: one row per conversation of the active user, newest
// first — the message centre's cached session list, which it fills from the database or
// the service and pages by ten. A tap opens the conversation; a long press deletes it
// whole, without asking. Instead of the table the page may show that nobody is logged in,
// that there is no conversation, or that the first load failed (with a retry).
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/messages/ZQMsgChatSessionCell.h"

namespace zq {

class ZQErrorView;

class ZQMsgChatSessionListVC : public ZQBaseVC,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ZQChatSessionCellDelegate {
  Q_OBJECT
 public:
  enum DisplayOption : qint64 { EmptyView = 0, TableShown = 1, ErrorShown = 2, NoLoginShown = 3 };
  static constexpr double kMenuFlipTop = 150;

  explicit ZQMsgChatSessionListVC(QObject* parent = nullptr);
  ~ZQMsgChatSessionListVC() override;

  ui::TableView* sessionTable() const { return m_sessionTable; }
  ZQErrorView* noLoginView() const { return m_noLoginView; }
  ZQErrorView* emptyDataView() const { return m_emptyDataView; }
  ZQErrorView* errorDataView() const { return m_errorDataView; }
  bool needReloadTableView() const { return m_needReloadTableView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void reloadChatSessionTable();
  void getNewestCommentMsgFromSever();
  void showSubViewBaseOnDisplayOption(qint64 option);
  void loadNewestSessions();
  void loadOlderSessions();
  void retryLoad();

  void doDeleteSessionAction(ZQMsgChatSessionCell* cell) override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override {
    return ZQMsgChatSessionCell::kRowHeight;
  }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool shouldShowMenuForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canPerformAction(ui::TableView*, const QString& action, const ui::IndexPath&, QObject*) override;
  void performAction(ui::TableView*, const QString&, const ui::IndexPath&, QObject*) override {}

 private:
  void footerNoMoreWhenShort();
  ui::TableView* m_sessionTable = nullptr;
  ZQErrorView* m_noLoginView = nullptr;
  ZQErrorView* m_emptyDataView = nullptr;
  ZQErrorView* m_errorDataView = nullptr;
  bool m_needReloadTableView = false;
};

}  // namespace zq
