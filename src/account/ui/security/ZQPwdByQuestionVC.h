#pragma once
// Password recovery by the account's security questions: the two questions the service
// returned, read-only, each with an answer field. Right answers get a new password from
// the service, shown in an alert that leads back to the login screen.
#include "account/ui/login/ZQLoginButtonsView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace zq {

class ZQPwdByQuestionVC : public ZQBaseVC,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public ZQTextFieldCellDelegate,
                          public ZQLoginButtonsViewDelegate {
  Q_OBJECT
 public:
  // How far the form moves up while the second answer is edited.
  static constexpr double kLift = 50;
  static constexpr double kMoveDuration = 0.4;

  explicit ZQPwdByQuestionVC(QObject* parent = nullptr);

  const QJsonObject& quesDict() const { return m_quesDict; }
  void setQuesDict(const QJsonObject& reply) { m_quesDict = reply; }
  QString curAccount() const { return m_curAccount; }
  void setCurAccount(const QString& account) { m_curAccount = account; }
  const QStringList& questions() const { return m_questions; }
  const std::optional<QString>& lastAnswerOne() const { return m_lastAnswerOne; }
  const std::optional<QString>& lastAnswerTwo() const { return m_lastAnswerTwo; }

  void viewDidLoad() override;
  ui::TableView* tableView();

  void loginViewbuttonDidPressedAtIndex(qint64 index) override;
  void cellTextFieldDidBeginEditting(ZQTextFieldCell* cell) override;
  void cellTextFieldDidFinishEditting(ZQTextFieldCell* cell) override;
  void showNewPassword(const QString& password);

  int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
  int numberOfRowsInSection(ui::TableView*, int) override { return 2; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }
  double heightForHeaderInSection(ui::TableView*, int section) override { return section == 0 ? 44 : 10; }
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;

 private:
  void moveTable(double dy);
  QJsonObject m_quesDict;
  QString m_curAccount;
  QStringList m_questions;
  std::optional<QString> m_lastAnswerOne, m_lastAnswerTwo;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
