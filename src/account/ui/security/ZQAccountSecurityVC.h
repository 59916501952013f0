#pragma once
// The account security screen "帐号安全设置": the state of the security e-mail and of the
// security questions, and the doors to their editors and to the password change. It reads
// the active user and redraws whenever account data changes on the client.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QStringList>

namespace zq {

struct Notification;
class ZQUser;

class ZQAccountSecurityVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  explicit ZQAccountSecurityVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  ui::TableView* tableView();

  const QStringList& dataArray() const { return m_dataArray; }
  qint64 passwordProtectState() const { return m_passwordProtectState; }
  // 1 no security e-mail, 2 set but not verified, 3 verified.
  qint64 mailVerifyState() const { return m_mailVerifyState; }

  void setPassordProtectAndMailStateFromUserState(const ZQUser* user);
  void checkUserInfo();
  void handleUserInfoChangeSuccess(const Notification& notice);
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& path);

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_dataArray.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  QStringList m_dataArray;
  qint64 m_passwordProtectState = 0;
  qint64 m_mailVerifyState = 1;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
