/*
 * Shows a heading row and two choices, and keeps the current choice as an index that the check
 * marks follow. A tap only moves the mark and changes the index; nothing is sent until the confirm
 * button is pressed. Confirming turns the index into the stored gender value, compares it with the
 * active user's, and either returns to the editor or sends a request. Three numberings meet here:
 * table rows, the index, and the gender value.
 */
#include "account/ui/profile/ZQGenderChooseVC.h"

#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/SettingsTable.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "models/ZQUser.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/rows/ZQRowArt.h"

#include <QPointer>

namespace zq {

namespace {
const QString kTitleCell = QStringLiteral("titleCell");
const QString kNormalCell = QStringLiteral("normalCell");

// Index 1 is row 1 and any other value is row 2, so one of the two choices is marked whatever
// index was set.
int rowOfIndex(qint64 index) { return index == 1 ? 1 : 2; }
}  // namespace

ZQGenderChooseVC::ZQGenderChooseVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("性别选择")); }

void ZQGenderChooseVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerRowArt();
  // Row 0 is the heading, rows 1 and 2 the choices. The row count is the size of this list, so it
  // is filled before the table is added.
  m_itemTitles = {QStringLiteral("性别选择"), QStringLiteral("男"), QStringLiteral("女")};
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("性别选择"));
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("确定"), this, [this] { didClickRightButtomItem(); });
  setBackBarButtonItemWithTarget(this, this, [this] { didBackBarButonItem(); });
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);
}

ui::TableView* ZQGenderChooseVC::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  m_tableView = settingstable::makeTable(view(), view()->backgroundColor(), true);
  m_tableView->registerCellClass(kTitleCell, [](const QString& id) {
    auto* cell = new ZQSettingCell(ui::TableViewCell::Style::Default, id, 1);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // The heading takes no taps; didSelectRowAtIndexPath() ignores row 0 as well.
    cell->setUserInteractionEnabled(false);
    return cell;
  });
  // Captured by value, because the factory below may run after this method has returned.
  const double width = bounds.width();
  m_tableView->registerCellClass(kNormalCell, [width](const QString& id) {
    auto* cell = new ZQSettingCell(ui::TableViewCell::Style::Default, id, 0);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    cell->hideRightIntoImage();
    auto* check = new ui::ImageView(ui::ImageStore::named(QStringLiteral("check")));
    // Centred in the 44-point row that heightForRowAtIndexPath() returns: (44 - 20) / 2 = 12 from
    // the top. The right edge ends 20 points before the table's width.
    check->setFrame(QRectF(width - 40, (44 - kCheckSize) / 2, kCheckSize, kCheckSize));
    // Starts hidden; willDisplayCell() decides which row shows it.
    check->setHidden(true);
    cell->contentView()->addSubview(check);
    cell->setAddionalImage(check);
    return cell;
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

ui::TableViewCell* ZQGenderChooseVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQSettingCell*>(table->dequeueReusableCell(path.row == 0 ? kTitleCell : kNormalCell, path));
  if (!cell) return nullptr;
  cell->configureCellWithTitle(m_itemTitles.value(path.row));
  // The separator between the two choices is partial; the heading and the last row close with a
  // whole one.
  cell->showBottomWholeLine(path.row != 1);
  cell->showBottomPartLine(path.row == 1);
  return cell;
}

void ZQGenderChooseVC::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQSettingCell*>(tableCell);
  if (!cell || !cell->addionalImage()) return;
  // Sets both states, not just the visible one, because a reused cell may still carry the mark of
  // another row.
  cell->addionalImage()->setHidden(path.row != rowOfIndex(m_currentSexIndex));
}

void ZQGenderChooseVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row != 1 && path.row != 2) return;
  const int current = rowOfIndex(m_currentSexIndex);
  // Moves the mark on the existing cells directly, without reloading. This has to come before
  // m_currentSexIndex changes, since current names the row that loses its mark. A row without a
  // cell is skipped and gets its state from willDisplayCell() later.
  if (current != path.row) {
    if (auto* tapped = qobject_cast<ZQSettingCell*>(table->cellForRowAtIndexPath(path)))
      if (tapped->addionalImage()) tapped->addionalImage()->setHidden(false);
    if (auto* old = qobject_cast<ZQSettingCell*>(table->cellForRowAtIndexPath(ui::IndexPath{0, current})))
      if (old->addionalImage()) old->addionalImage()->setHidden(true);
  }
  m_currentSexIndex = path.row == 1 ? 1 : 0;
  table->deselectRowAtIndexPath(path, false);
}

void ZQGenderChooseVC::didBackBarButonItem() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQGenderChooseVC::didClickRightButtomItem() {
  ui::NavigationController* nav = navigationController();
  QPointer<ZQPersonalInfoVC> editor(ZQPersonalInfoVC::editorOnStack(nav));
  if (!editor) return;
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // The user's gender is 1 or 2 while the index is 1 or 0: choosing row 2 sets index 0, which is
  // sent as 2.
  const qint64 gender = m_currentSexIndex == 1 ? 1 : 2;
  if (user && user->gender == gender) {
    nav->popToViewController(editor, true);
    return;
  }
  ZQUser request;
  // Only the gender is set on this otherwise default user; the callback below applies the same
  // value to the active one.
  request.gender = gender;
  ui::ProgressHud::show(QStringLiteral("正在修改.."));
  ZQAccountOperations::shareDataManger().editUserGenderWithUser(
      request, settingstable::profileEditSaved(editor, [gender](ZQUser& active) { active.gender = gender; }),
      settingstable::profileEditFailed());
}

}  // namespace zq
