#pragma once
// Password recovery by e-mail: the user types the account's login e-mail, the service
// mails a reset link to it, and the screen says so with a button to send the mail again
// to the same address.
#include "account/ui/login/ZQEmailListView.h"
#include "account/ui/login/ZQLoginButtonsView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

namespace zq {

namespace ui {
class Button;
class Label;
}  // namespace ui

class ZQPwdByMailVC : public ZQBaseVC,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public ZQTextFieldCellDelegate,
                      public ZQLoginButtonsViewDelegate,
                      public ZQEmailListViewDelegate {
  Q_OBJECT
 public:
  explicit ZQPwdByMailVC(QObject* parent = nullptr);

  QString curAccount() const { return m_curAccount; }
  ZQEmailListView* emailListView() const { return m_emailListView; }
  // The "重新发送" button once the notice shows; null before.
  ui::Button* resendButton() const { return m_resendButton; }
  ui::Label* noticeLabel() const { return m_noticeLabel; }

  void viewDidLoad() override;
  ui::TableView* tableView();

  static bool isValidEmailAddress(const QString& text);
  void loginViewbuttonDidPressedAtIndex(qint64 index) override;
  void changeViewToResetSuccess();
  void didClickResetButton();
  void tapToHideKeyboard();

  int numberOfRowsInSection(ui::TableView*, int) override { return 1; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }
  double heightForHeaderInSection(ui::TableView*, int) override { return 44; }
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;

 private:
  void sendMail();
  QString m_curAccount;
  ui::TableView* m_tableView = nullptr;
  ZQEmailListView* m_emailListView = nullptr;
  ui::Button* m_resendButton = nullptr;
  ui::Label* m_noticeLabel = nullptr;
};

}  // namespace zq
