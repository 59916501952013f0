/*
 * Runs a fixed list of three settings as a table. Loading the view fills the row texts before the
 * table is created, and the table then asks this screen for its cells. A cell gets its texts when
 * it is requested, but its lines and switch state just before it is shown. A switch change travels
 * through the cell's block into the settings manager, while a tap on the sleep row opens a further
 * screen.
 */
#include "player/ui/ZQPlaySettingVC.h"

#include "account/ui/SettingsTable.h"
#include "mine/ZQSettingManager.h"
#include "platform/ui/NavigationController.h"
#include "player/ui/ZQPlaySettingCell.h"
#include "player/ui/ZQSleepModeSettingVC.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kBottomBarHeight = 52;  // the strip the screen keeps under its list
const QString kCellId = QStringLiteral("downloadSettingCell");
// These numbers are positions in the list built by viewDidLoad. Reordering that list without
// changing them would tie switches and the sleep screen to the wrong texts.
constexpr int kAutoPlayNextRow = 0;
constexpr int kContinueLastPlayRow = 1;
constexpr int kSleepRow = 2;

QVariantMap row(const QString& title, const QString& description) {
  return {{QStringLiteral("title"), title}, {QStringLiteral("description"), description}};
}
}  // namespace

ZQPlaySettingVC::ZQPlaySettingVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQPlaySettingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("播放设置"));
  addLeftBackBarItem(this);
  m_datas = {row(QStringLiteral("自动播放下一首"), QStringLiteral("当前曲目播放完毕，自动播放下一首")),
             row(QStringLiteral("继续上一次播放"), QStringLiteral("启动墨鲸听书后，自动继续上一次播放")),
             row(QStringLiteral("睡眠模式"), QStringLiteral("设置播放集数或时间，播放完后自动停止播放"))};
  view()->addSubview(tableView());
  // The table was added after the bar and would otherwise lie above it.
  bringNavigationBarToFront(this);
}

ui::TableView* ZQPlaySettingVC::tableView() {
  // Later calls return the same table; adding it to the view is left to viewDidLoad.
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), view()->backgroundColor(), false, kBottomBarHeight);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

int ZQPlaySettingVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_datas.size()); }

ui::TableViewCell* ZQPlaySettingVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  // The cast yields null both when there is no cell to reuse and when the cell is of another
  // class, so either case builds a new one.
  auto* cell = qobject_cast<ZQPlaySettingCell*>(table->dequeueReusableCell(kCellId));
  if (!cell) {
    const int r = indexPath.row;
    if (r == kAutoPlayNextRow || r == kContinueLastPlayRow) {
      cell = new ZQPlaySettingCell(ui::TableViewCell::Style::Default, kCellId, ZQPlaySettingCell::SwitchType,
                                   [r](bool on) {
                                     auto& settings = ZQSettingManager::sharedSettingManager();
                                     if (r == kAutoPlayNextRow) {
                                       settings.setAutoPlayNext(on);
                                     } else {
                                       settings.setContinueLastPlay(on);
                                     }
                                   });
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    } else {
      cell = new ZQPlaySettingCell(ui::TableViewCell::Style::Default, kCellId, ZQPlaySettingCell::ArrowType, {});
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    }
  }
  cell->setupData(m_datas.value(indexPath.row).toMap());
  return cell;
}

void ZQPlaySettingVC::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQPlaySettingCell*>(tableCell);
  if (!cell) return;
  cell->setBackgroundColor(style::kWhite);
  // Only the last row is closed by a whole-width line. With three rows, rows 0 and 1 get the inset
  // line and row 2 the whole one.
  if (indexPath.row == int(m_datas.size()) - 1) {
    cell->showBottomWholeLine();
  } else {
    cell->showBottomPartLine();
  }
  // The plain setter runs the row's block only on a real change, which writes back the
  // value just read.
  auto& settings = ZQSettingManager::sharedSettingManager();
  // Arrow rows have no switch, so nothing is left to set for them.
  if (!cell->rightSwitch()) return;
  if (indexPath.row == kAutoPlayNextRow) cell->rightSwitch()->setOn(settings.isAutoPlayNext());
  if (indexPath.row == kContinueLastPlayRow) cell->rightSwitch()->setOn(settings.isContinueLastPlay());
}

void ZQPlaySettingVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (indexPath.row == kSleepRow && navigationController()) {
    navigationController()->pushViewController(new ZQSleepModeSettingVC, true);
  }
  // Runs for every row, so that the sleep row does not stay highlighted when the user comes back.
  table->deselectRowAtIndexPath(indexPath, false);
}

}  // namespace zq
