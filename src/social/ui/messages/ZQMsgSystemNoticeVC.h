#pragma once
// The notices page of My messages: the user's system notices from the database, refreshed
// from the service (pull down for newer, load more for older), an unread dot per notice and
// the unread count on the "通知" segment; a tap opens the notice whole.
#include <QPointer>

#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQErrorView;
class ZQMsgMyMessageVC;
class ZQSystemNotice;

class ZQMsgSystemNoticeVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum DisplayOption : qint64 { ListShown = 0, EmptyShown = 1, ErrorShown = 2 };
  static constexpr qint64 kPageSize = 15;

  explicit ZQMsgSystemNoticeVC(QObject* parent = nullptr);
  ~ZQMsgSystemNoticeVC() override;

  ZQList<ZQSystemNotice>& notices() { return m_notices; }
  ZQMsgMyMessageVC* fatherVC() const { return m_fatherVC; }
  void setFatherVC(ZQMsgMyMessageVC* father) { m_fatherVC = father; }
  ui::TableView* noticeTable() const { return m_noticeTable; }
  ZQErrorView* emptyDataView() const { return m_emptyDataView; }
  ZQErrorView* errorDataView() const { return m_errorDataView; }
  // The unread notices shown on the "通知" segment; every set updates that badge.
  Observable<qint64> unreadSysMsg;

  void viewDidLoad() override;

  void getNewestUnreadSysMsgFromServer();
  void clearAllUnreadSysMsg();
  void loadSysMsgDataWithReferId(qint64 referId, const QString& operationType);
  void showSubViewBaseOnDisplayOption(qint64 option);

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_notices.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  void loadLocalDataSource();
  void handleSysMsgContentDidUpdate();
  void setFooterFor(qsizetype count);
  ZQList<ZQSystemNotice> m_notices;
  QPointer<ZQMsgMyMessageVC> m_fatherVC;
  ui::TableView* m_noticeTable = nullptr;
  ZQErrorView* m_emptyDataView = nullptr;
  ZQErrorView* m_errorDataView = nullptr;
};

}  // namespace zq
