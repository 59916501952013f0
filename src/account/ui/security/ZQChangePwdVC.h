#pragma once
// The password change screen "修改密码": the old password, the new one and the new one
// again, checked here in a fixed order (the first failure shows in an alert and nothing is
// sent), then changed by the service. Success returns to the root of the navigation stack.
#include "account/ui/login/ZQLoginButtonsView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

#include <QStringList>
#include <optional>

namespace zq {

class ZQChangePwdVC : public ZQBaseVC,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public ZQLoginButtonsViewDelegate {
  Q_OBJECT
 public:
  explicit ZQChangePwdVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  ui::TableView* tableView();
  const QStringList& itemTitles() const { return m_itemTitles; }

  // Longer than 5 UTF-16 units.
  static bool isValidPassword(const QString& text);
  // The message of the first failing check, none when all pass.
  static std::optional<QString> checkInputs(const QString& oldPwd, const QString& newPwd, const QString& confirm);
  void showAlertInfo(const QString& text);
  void loginViewbuttonDidPressedAtIndex(qint64 index) override;

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_itemTitles.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }

 private:
  QStringList m_itemTitles;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
