/*
 * Shows the account security rows and opens the screen that fits the user's current state.
 * checkUserInfo reads flags of the active user into two state fields, one for the e-mail and one
 * for the password questions, and reloads the table; the cells and the row selection then depend
 * on those fields instead of on the user's flags. The account notification runs the same path
 * again, so the rows follow a change made on another screen. Rows 0, 2 and 4 are captions, and
 * rows 1, 3 and 5 are the entries that react to a touch.
 */
#include "account/ui/security/ZQAccountSecurityVC.h"

#include "account/ZQUserManager.h"
#include "account/ui/SettingsTable.h"
#include "account/ui/security/ZQChangePwdVC.h"
#include "account/ui/security/ZQChangeQuestionsVC.h"
#include "account/ui/security/ZQMailVerifyCell.h"
#include "account/ui/security/ZQPasswordProtectVC.h"
#include "account/ui/security/ZQVerifyEmailVC.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kTitleCell = QStringLiteral("titleCell");
const QString kMailCell = QStringLiteral("mailVerifyCell");
const QString kNormalCell = QStringLiteral("normalCell");
}  // namespace

ZQAccountSecurityVC::ZQAccountSecurityVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("帐号安全设置"));
}

void ZQAccountSecurityVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQMyAccoutInfoChangedNotification),
                                                  nullptr,
                                                  [this](const Notification& n) { handleUserInfoChangeSuccess(n); });
  // Indexed by row number. Row 1 is empty here because its text depends on the e-mail state and is
  // set by configureCell.
  m_dataArray = {QStringLiteral("邮箱验证"), QString(),          QStringLiteral("密保设置"),
                 QStringLiteral("密保问题"), QStringLiteral("修改密码"), QStringLiteral("修改密码")};
  // Starting values for a user with none of the flags; checkUserInfo at the end of this method
  // replaces them with the real state.
  m_passwordProtectState = 0;
  m_mailVerifyState = 1;
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("帐号安全设置"));
  addRightNavigationPlayingBarItem(this);
  addLeftBackBarItem(this);
  view()->addSubview(tableView());
  // Needed after adding the table, which would otherwise lie over the bar.
  bringNavigationBarToFront(this);
  checkUserInfo();
}

// Creates the table on the first call and returns the same one later, so checkUserInfo can use it
// at any time once the view exists.
ui::TableView* ZQAccountSecurityVC::tableView() {
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), style::kClear, false);
  m_tableView->registerCellClass(kTitleCell, [](const QString& id) {
    return new ZQSettingCell(ui::TableViewCell::Style::Default, id, 1);
  });
  m_tableView->registerCellClass(kNormalCell, [](const QString& id) {
    return new ZQSettingCell(ui::TableViewCell::Style::Default, id, 0);
  });
  m_tableView->registerCellClass(kMailCell, [](const QString& id) {
    return new ZQMailVerifyCell(ui::TableViewCell::Style::Default, id);
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

void ZQAccountSecurityVC::setPassordProtectAndMailStateFromUserState(const ZQUser* user) {
  // A null user has no flags, which gives password state 0 and e-mail state 1.
  const auto has = [user](qint64 bit) { return user && user->isTrueOfUserStateType(bit); };
  m_passwordProtectState = has(1) ? 1 : 0;
  // Flag 4 counts only together with flag 2: neither flag, or 4 alone, gives state 1; 2 alone
  // gives 2; both give 3. State 3 is the one treated as a bound e-mail below.
  if (!has(2))
    m_mailVerifyState = 1;
  else
    m_mailVerifyState = has(4) ? 3 : 2;
}

void ZQAccountSecurityVC::checkUserInfo() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // The fields have to be set before reloadData, since the cells are configured from them.
  setPassordProtectAndMailStateFromUserState(user.get());
  tableView()->reloadData();
}

void ZQAccountSecurityVC::handleUserInfoChangeSuccess(const Notification&) { checkUserInfo(); }

double ZQAccountSecurityVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  switch (path.row) {
    case 1:
    case 3: return 74;
    case 5: return 54;
    default: return 43;
  }
}

ui::TableViewCell* ZQAccountSecurityVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // Has to agree with configureCell, which decides by the type of the cell: rows 1 and 3 get a
  // ZQMailVerifyCell, the others a ZQSettingCell.
  const QString id = path.row == 1 || path.row == 3 ? kMailCell : path.row == 5 ? kNormalCell : kTitleCell;
  ui::TableViewCell* cell = table->dequeueReusableCell(id, path);
  configureCell(cell, path);
  return cell;
}

void ZQAccountSecurityVC::configureCell(ui::TableViewCell* cell, const ui::IndexPath& path) {
  // Rows 0, 2, 4 and 5 end in this branch. Row 5 is the only one of them that can be chosen, so it
  // alone gets the extra text and a visible selection.
  if (auto* setting = qobject_cast<ZQSettingCell*>(cell)) {
    if (path.row == 5) {
      setting->configureCellWithTitle(m_dataArray.value(path.row), QStringLiteral("修改"));
      setting->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    } else {
      setting->configureCellWithTitle(m_dataArray.value(path.row));
      setting->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    return;
  }
  auto* mail = qobject_cast<ZQMailVerifyCell*>(cell);
  if (!mail) return;
  if (path.row == 1) {
    mail->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // The cell has its own numbering: state 3 here becomes 1 there, 2 stays 2, and 1 becomes 0.
    // For a bound e-mail the description is then replaced by the address, after
    // setContentWithState so that the address is what remains.
    if (m_mailVerifyState == 3) {
      mail->setContentWithState(1);
      const auto user = ZQUserManager::shareUserManager().activeUser();
      mail->descriptionLabel()->setText(user ? user->email : QString());
    } else {
      mail->setContentWithState(m_mailVerifyState == 2 ? 2 : 0);
    }
  } else {
    // Shares its identifier with the e-mail row: set everything a reused row may carry.
    mail->titleLable()->setText(QStringLiteral("密保问题"));
    mail->descriptionLabel()->setText(QStringLiteral("设置密保可以忘记密码后用于找回密码"));
    mail->intoImage()->setHidden(false);
    mail->setSelectionStyle(ui::TableViewCell::SelectionStyle::Default);
  }
}

void ZQAccountSecurityVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) {
  if (auto* setting = qobject_cast<ZQSettingCell*>(cell)) {
    setting->showTopWholeLine(false);
    setting->showBottomWholeLine(false);
  }
}

void ZQAccountSecurityVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  ui::NavigationController* nav = navigationController();
  if (path.row == 1) {
    // A bound e-mail only brings up a tip, and no screen is opened.
    if (m_mailVerifyState == 3) {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("你已绑定邮箱"));
      return;
    }
    if (nav) {
      auto* verify = new ZQVerifyEmailVC;
      // In state 2 the address already known is handed over before the screen is pushed; in state
      // 1 the e-mail is not passed on.
      if (m_mailVerifyState == 2) {
        const auto user = ZQUserManager::shareUserManager().activeUser();
        verify->setSubEmail(user ? user->email : QString());
      }
      nav->pushViewController(verify, true);
    }
  } else if (path.row == 3) {
    if (nav) {
      // State 0 leads to the screen for setting up the questions, state 1 to the one for changing
      // them.
      if (m_passwordProtectState == 0)
        nav->pushViewController(new ZQPasswordProtectVC, true);
      else
        nav->pushViewController(new ZQChangeQuestionsVC, true);
    }
    ZQUserTrackManager::updateUserTrackWithViewId(80, -19);
  } else if (path.row == 5) {
    if (nav) nav->pushViewController(new ZQChangePwdVC, true);
  }
  table->deselectRowAtIndexPath(path, false);
}

}  // namespace zq
