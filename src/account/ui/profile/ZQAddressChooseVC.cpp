/*
 * One class serves both levels of the area choice, and the view type picks which list it shows. A
 * tap on a province creates a second instance, hands it the row index and the padded province
 * code, and pushes it. A tap on a city joins that code with the city's own and sends the result as
 * the new area. The list is read once in viewDidLoad(), so the type and index have to be set
 * before the view loads.
 */
#include "account/ui/profile/ZQAddressChooseVC.h"

#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/SettingsTable.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "models/ZQUser.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
const QString kCellId = QStringLiteral("identifierCell");
}  // namespace

ZQAddressChooseVC::ZQAddressChooseVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQAddressChooseVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("地区"));
  setBackBarButtonItemWithTarget(this, this, [this] { didBackBarButonItem(); });
  // Filled before the table joins the view, because the row count and the cell titles come
  // straight from m_dateArray.
  getDatas();
  view()->addSubview(tableView());
  // The table was added after the bar and would otherwise lie above it.
  bringNavigationBarToFront(this);
}

// Copies the rows for the current level. A province index outside the list gives an empty table
// instead of an out-of-range read.
void ZQAddressChooseVC::getDatas() {
  const QList<ZQCityListEntry>& provinces = ZQCityList::provinces();
  if (m_viewType == 0)
    m_dateArray = provinces;
  else if (m_viewType == 1 && m_provinecesIndex >= 0 && m_provinecesIndex < provinces.size())
    m_dateArray = provinces.at(m_provinecesIndex).list;
  else
    m_dateArray.clear();
}

ui::TableView* ZQAddressChooseVC::tableView() {
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), view()->backgroundColor(), false);
  m_tableView->registerCellClass(kCellId, [](const QString& id) {
    auto* cell = new ZQSettingCell(ui::TableViewCell::Style::Default, id, 0);
    cell->hideRightIntoImage();
    cell->titleLabel()->setTextColor(style::kTextGrey);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    return cell;
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

ui::TableViewCell* ZQAddressChooseVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQSettingCell*>(table->dequeueReusableCell(kCellId, path));
  if (!cell) return nullptr;
  cell->configureCellWithTitle(m_dateArray.value(path.row).name);
  const bool last = path.row == m_dateArray.size() - 1;
  cell->showBottomWholeLine(last);
  cell->showBottomPartLine(!last);
  return cell;
}

void ZQAddressChooseVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row < 0 || path.row >= m_dateArray.size()) return;
  // A copy, so the entry does not depend on m_dateArray while the next screen is set up.
  const ZQCityListEntry entry = m_dateArray.at(path.row);
  if (m_viewType == 0) {
    auto* cities = new ZQAddressChooseVC;
    cities->setTitle(entry.name);
    cities->setProvinecesIndex(path.row);
    // The city level needs the code only to build the area code in chooseCity(); its rows come
    // from the index.
    cities->setPId(ZQCityList::provinceCode(entry.id));
    cities->setViewType(1);
    // Without a navigation controller nothing takes over the new screen, which has no parent, so
    // it is deleted here.
    if (ui::NavigationController* nav = navigationController())
      nav->pushViewController(cities, true);
    else
      delete cities;
    table->deselectRowAtIndexPath(path, false);
    return;
  }
  if (m_viewType == 1) chooseCity(entry);
  table->deselectRowAtIndexPath(path, false);
}

void ZQAddressChooseVC::chooseCity(const ZQCityListEntry& city) {
  ui::NavigationController* nav = navigationController();
  QPointer<ZQPersonalInfoVC> editor(ZQPersonalInfoVC::editorOnStack(nav));
  if (!editor) return;
  // Province id 31 and city id 100 give "31" + "0100" = "310100".
  const QString areaIds = m_pId + ZQCityList::cityCode(city.id);
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // An unchanged area goes straight back to the editor without a request. An empty stored code
  // never counts as unchanged.
  if (user && !user->areaIds.isEmpty() && user->areaIds == areaIds) {
    nav->popToViewController(editor, true);
    return;
  }
  ZQUser request;
  request.areaIds = areaIds;
  ui::ProgressHud::show(QStringLiteral("正在修改.."));
  ZQAccountOperations::shareDataManger().editUserAddressWithUser(
      request, settingstable::profileEditSaved(editor, [areaIds](ZQUser& active) { active.areaIds = areaIds; }),
      settingstable::profileEditFailed());
}

void ZQAddressChooseVC::didBackBarButonItem() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

}  // namespace zq
