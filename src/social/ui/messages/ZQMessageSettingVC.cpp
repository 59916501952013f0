/*
 * Runs a fixed table of four rows, headings at even indexes and switches at odd ones, over two
 * settings kept in different places. The alert switch takes effect at once: the preference is
 * stored under the active user's key and polling starts or stops. The letter switch is a request:
 * the account in memory and in the database changes only after the service accepts, and a refusal
 * turns the switch back. viewDidLoad prepares the rows, the first-visit default and the letter
 * state that willDisplayCell later puts on the switches.
 */
#include "social/ui/messages/ZQMessageSettingVC.h"

#include <QPointer>

#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/SettingsTable.h"
#include "data/ZQDBManager.h"
#include "mine/ZQSettingManager.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "models/ZQUser.h"
#include "platform/foundation/UserDefaults.h"
#include "player/ui/ZQPlaySettingCell.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ZQMessageCenter.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kMessageSettingTitleCellId = QStringLiteral("titleCellId");
const QString kMessageSettingSwitchCellId = QStringLiteral("msgCellId");
// These are positions in the list built by viewDidLoad. A row added or moved there must keep them
// in step, and must keep switches at odd indexes, since height and cell type follow from the index
// alone.
constexpr int kMessageSettingLetterRow = 1;
constexpr int kMessageSettingAlertRow = 3;

// Asked for at each use instead of being kept, so the preference key follows the user who is
// active at that moment.
qint64 messageSettingUserId() { return ZQUserManager::shareUserManager().activeUserId(); }

QVariantMap messageSettingRow(const QString& title, const QString& description) {
  return {{QStringLiteral("title"), title}, {QStringLiteral("description"), description}};
}
}  // namespace

ZQMessageSettingVC::ZQMessageSettingVC(QObject* parent) : ZQBaseVC(parent) {}

QString ZQMessageSettingVC::firstVisitKey(qint64 userId) {
  return QStringLiteral("%1_firstLogin").arg(QString::number(userId));
}

void ZQMessageSettingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The rows are filled before the table is added, because the row count and the cells' texts are
  // read from this list.
  m_showData = {messageSettingRow(QStringLiteral("消息接收"), QString(QLatin1String(""))),
                messageSettingRow(QStringLiteral("所有人可以给我发私信"), QStringLiteral("关闭后仅我关注的人可以给我发私信")),
                messageSettingRow(QStringLiteral("消息提醒"), QString(QLatin1String(""))),
                messageSettingRow(QStringLiteral("有新消息时通知我"), QString(QLatin1String("")))};
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("消息设置"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);

  const qint64 userId = messageSettingUserId();
  UserDefaults& defaults = UserDefaults::standard();
  // A missing key reads as false, so this runs once for each user id. Later visits skip it, and a
  // user who has turned the alerts off finds them still off.
  if (!defaults.boolForKey(firstVisitKey(userId))) {
    defaults.setBool(true, firstVisitKey(userId));
    defaults.synchronize();
    ZQSettingManager::sharedSettingManager().setBoolValue(true, ZQMessageCenter::receiveMessageKey(userId));
  }
  initChatLettersState();
}

void ZQMessageSettingVC::initChatLettersState() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // The stored value is the reverse of the switch: 0 lets everyone write and shows as on, any
  // other value shows as off. With no active user the switch shows on.
  m_letterState = !user || user->receiveLetter == 0;
}

ui::TableView* ZQMessageSettingVC::tableView() {
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), view()->backgroundColor(), false);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

double ZQMessageSettingVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  return indexPath.row % 2 == 1 ? kSwitchRowHeight : kHeadingRowHeight;
}

ui::TableViewCell* ZQMessageSettingVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const int row = indexPath.row;
  const QVariantMap data = m_showData.value(row).toMap();
  if (row % 2 == 1) {
    auto* cell = qobject_cast<ZQPlaySettingCell*>(table->dequeueReusableCell(kMessageSettingSwitchCellId));
    // The cast passes null through, so this one test covers both an empty reuse pool and a cell of
    // another class.
    if (!cell) {
      // The cell's handler holds the page weakly, so a switch that fires after the page is gone
      // does nothing.
      QPointer<ZQMessageSettingVC> self(this);
      cell = new ZQPlaySettingCell(ui::TableViewCell::Style::Default, kMessageSettingSwitchCellId,
                                   ZQPlaySettingCell::SwitchType, [self, row](bool on) {
                                     if (self) self->switchChanged(row, on);
                                   });
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    cell->setupData(data);
    return cell;
  }
  auto* cell = qobject_cast<ZQSettingCell*>(table->dequeueReusableCell(kMessageSettingTitleCellId));
  if (!cell) {
    cell = new ZQSettingCell(ui::TableViewCell::Style::Default, kMessageSettingTitleCellId, 1);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  cell->configureCellWithTitle(data.value(QStringLiteral("title")).toString());
  return cell;
}

// Switch positions are set here and not when the cell is made, so a reused cell takes the current
// value each time it is about to appear. The cell's class tells switch rows from headings.
void ZQMessageSettingVC::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& indexPath) {
  if (auto* cell = qobject_cast<ZQPlaySettingCell*>(tableCell)) {
    cell->showBottomWholeLine();
    cell->setBackgroundColor(style::kWhite);
    if (!cell->rightSwitch()) return;
    // Shown without running the row's handler.
    const bool on = indexPath.row == kMessageSettingLetterRow
                        ? m_letterState
                        : ZQSettingManager::sharedSettingManager().getBoolValueByKey(
                              ZQMessageCenter::receiveMessageKey(messageSettingUserId()));
    cell->rightSwitch()->setOnAuto(on);
    return;
  }
  if (auto* cell = qobject_cast<ZQSettingCell*>(tableCell)) cell->showBottomWholeLine(true);
}

void ZQMessageSettingVC::switchChanged(int row, bool on) {
  if (m_restoring) return;
  if (row == kMessageSettingLetterRow) {
    submitLetterState(on);
    return;
  }
  if (row != kMessageSettingAlertRow) return;
  // The choice is stored before polling starts or stops, so whatever reads the preference during
  // that call sees the new value.
  ZQSettingManager::sharedSettingManager().setBoolValue(on, ZQMessageCenter::receiveMessageKey(messageSettingUserId()));
  if (on) {
    ZQMessageCenter::shareMessageCenter().startupMessagePolling();
  } else {
    ZQMessageCenter::shareMessageCenter().endMessagePolling();
  }
}

void ZQMessageSettingVC::submitLetterState(bool on) {
  auto& session = ZQUserManager::shareUserManager();
  const auto active = session.activeUser();
  if (!active) return;
  // Turns the switch into the account's reversed value: on asks for 0, off for 1. If the account
  // already has that value, no request is sent.
  const qint64 wanted = on ? 0 : 1;
  if (active->receiveLetter == wanted) return;
  // A separate object carries the new value to the service, so the active user stays unchanged
  // until the answer comes.
  ZQUser change;
  change.receiveLetter = wanted;
  // Remembered because another user may be active when the answer arrives.
  const qint64 owner = active->userId;
  QPointer<ZQMessageSettingVC> self(this);
  // Shared by both ways of failing. The cell is looked up when the answer comes, as the page may
  // have closed or the row may not be on screen; then there is nothing to turn back. Turning it
  // back does not run the row's handler, so no second request follows.
  auto putBack = [self, on] {
    if (!self || !self->m_tableView) return;
    auto* cell = qobject_cast<ZQPlaySettingCell*>(
        self->m_tableView->cellForRowAtIndexPath(ui::IndexPath(0, kMessageSettingLetterRow)));
    if (cell && cell->rightSwitch()) cell->rightSwitch()->setOnAuto(!on);
  };
  ZQAccountOperations::shareDataManger().editUSerLetterStateWithUser(
      change,
      [owner, wanted, putBack](bool ok) {
        auto& users = ZQUserManager::shareUserManager();
        const auto user = users.activeUser();
        if (!ok) {
          putBack();
          return;
        }
        // The active user is fetched again and compared with the sender: if user 7 asked and user
        // 9 is now logged in, 9's record stays as it was.
        if (!user || user->userId != owner) return;
        // Memory is updated first, because the database is given this same object to store.
        user->receiveLetter = wanted;
        ZQDBManager::shareDBManager().modifyUser(*user, 0);
      },
      [putBack](const ZQErrorPtr& error) {
        // The account keeps its value: so does the switch, and the user is told why.
        putBack();
        // An answer without an error object still gives the user a message, the general network
        // one.
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QStringLiteral("网络不给力"));
      });
}

}  // namespace zq
