/*
 * Shows a settings table whose single switch reads and writes the Wi-Fi-only preference through
 * the shared settings manager. viewDidLoad fills m_datas before it builds the table,
 * cellForRowAtIndexPath supplies a cell with its texts, and willDisplayCell then puts the switch
 * in the stored position. The screen keeps no copy of the preference.
 */
#include "download/ui/ZQDownloadSettingVC.h"

#include "account/ui/SettingsTable.h"
#include "mine/ZQSettingManager.h"
#include "player/ui/ZQPlaySettingCell.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kBottomBarHeight = 52;  // the strip the screen keeps under its list
const QString kCellId = QStringLiteral("downloadSettingCell");
}  // namespace

ZQDownloadSettingVC::ZQDownloadSettingVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQDownloadSettingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  adpatIOS_Seven();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("下载设置"));
  setBackBarButtonItemWithTarget(this, this, [this] { didBackBarButonItem(); });
  // The row count comes from this list. A second entry would add a row, but its switch would write
  // the same preference, since the cell's block is fixed.
  m_datas = {QVariantMap{{QStringLiteral("title"), QStringLiteral("WLAN连接时下载")},
                         {QStringLiteral("description"), QStringLiteral("是否只在WLAN连接时才可以下载")}}};
  view()->addSubview(tableView());
  // The table was added after the bar, so the bar is raised above it again.
  bringNavigationBarToFront(this);
}

void ZQDownloadSettingVC::didBackBarButonItem() { doPopAction(this); }

ui::TableView* ZQDownloadSettingVC::tableView() {
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), view()->backgroundColor(), false, kBottomBarHeight);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

int ZQDownloadSettingVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_datas.size()); }

ui::TableViewCell* ZQDownloadSettingVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  // The cast gives null both for an empty reuse queue and for a cell of another class, and either
  // way a new cell is made.
  auto* cell = qobject_cast<ZQPlaySettingCell*>(table->dequeueReusableCell(kCellId));
  if (!cell) {
    // The block captures nothing, so a reused cell needs no new block and the block does not
    // depend on this screen being alive.
    cell = new ZQPlaySettingCell(ui::TableViewCell::Style::Default, kCellId, ZQPlaySettingCell::SwitchType,
                                 [](bool on) { ZQSettingManager::sharedSettingManager().setDownloadWithWifiOnly(on); });
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  cell->setupData(m_datas.value(indexPath.row).toMap());
  return cell;
}

void ZQDownloadSettingVC::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath&) {
  auto* cell = qobject_cast<ZQPlaySettingCell*>(tableCell);
  if (!cell) return;
  cell->showBottomWholeLine();
  cell->setBackgroundColor(style::kWhite);
  // A new row's switch starts off, so with the preference on this runs the block, which
  // writes the preference again.
  if (cell->rightSwitch()) cell->rightSwitch()->setOn(ZQSettingManager::sharedSettingManager().isDownloadWithWifiOnly());
}

}  // namespace zq
