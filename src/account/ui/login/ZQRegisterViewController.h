#pragma once
// The registration screen "注册": e-mail address as account, nickname and password,
// checked on the device in a fixed order before the account is created (and logged in).
// Pushed on the login screen's navigation controller (show type 1), or the root of a
// presented navigation controller of its own (any other type).
#include "account/ui/login/ZQEmailListView.h"
#include "account/ui/login/ZQLoginButtonsView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

#include <QStringList>
#include <optional>

namespace zq {

inline constexpr const char* kZQNotifyRegisterSuccess = "kZQNotifyRegisterSuccess";

class ZQRegisterViewController : public ZQBaseVC,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ZQTextFieldCellDelegate,
                                 public ZQLoginButtonsViewDelegate,
                                 public ZQEmailListViewDelegate {
  Q_OBJECT
 public:
  explicit ZQRegisterViewController(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  qint64 showType() const { return m_showType; }
  void setShowType(qint64 type) { m_showType = type; }
  ui::TableView* tableView();
  const QStringList& dataArray() const { return m_dataArray; }
  ZQEmailListView* emailListView() const { return m_emailListView; }

  // The first failing check's message, or nothing when all four inputs pass.
  static std::optional<QString> checkInputs(const QString& email, const QString& nickname, const QString& password,
                                            const QString& confirmation);
  static bool isValidEmailAddress(const QString& text);
  static bool isValidPassword(const QString& text) { return text.size() > 5; }

  void loginViewbuttonDidPressedAtIndex(qint64 index) override;
  void cellTextFieldShoudReturn(ZQTextFieldCell* cell) override;
  void ZQEmailListViewShouldReturn(ZQEmailListView* view) override;
  void didBackBarButonItem();
  void tapToHideKeyboard();
  void showAlertInfo(const QString& text);

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_dataArray.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }

 private:
  ui::TextField* fieldAtRow(int row) const;

  qint64 m_showType = 0;
  ui::TableView* m_tableView = nullptr;
  QStringList m_dataArray;
  ZQEmailListView* m_emailListView = nullptr;
};

}  // namespace zq
