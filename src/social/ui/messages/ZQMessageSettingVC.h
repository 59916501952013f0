#pragma once
// "消息设置": who may send the user letters (everyone, or only the people the user follows:
// the account's `receiveLetter`, changed on the service) and whether new letters and
// notices are announced in the app (a per-user preference, which also starts and stops the
// message centre's polling). The first opening by a user turns the announcements on.
#include <QVariantList>

#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQMessageSettingVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kHeadingRowHeight = 44;
  static constexpr double kSwitchRowHeight = 60;

  explicit ZQMessageSettingVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  // Created on first use.
  ui::TableView* tableView();
  const QVariantList& showData() const { return m_showData; }
  bool letterState() const { return m_letterState; }
  // "<id>_firstLogin" in user defaults.
  static QString firstVisitKey(qint64 userId);

  // Asks the service to let everyone (on) or only followed users (off) send letters; a
  // refusal puts the switch back and shows the error's message.
  void submitLetterState(bool on);

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_showData.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;

 private:
  void initChatLettersState();
  void switchChanged(int row, bool on);
  ui::TableView* m_tableView = nullptr;
  QVariantList m_showData;
  bool m_letterState = true;
  bool m_restoring = false;  // putting the switch back after a refusal
};

}  // namespace zq
