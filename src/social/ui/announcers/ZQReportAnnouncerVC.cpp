/*
 * Shows a table of report reasons, keeps a single choice and sends it to the service. The chosen
 * row number, m_curSelectedTypeIndex, is the shared state: taps write it, willDisplayCell draws
 * the check mark from it and the submit step derives the report type from it. Row 0 is the
 * heading, so the value 0 doubles as "nothing chosen". The titles and the navigation bar have to
 * be in place before the table is built.
 */
#include "social/ui/announcers/ZQReportAnnouncerVC.h"

#include "API/ZQReportCommentApi.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRowArt.h"

namespace zq {

namespace {
// Two reuse identifiers keep the pools apart: the heading's cell takes no touches and has no check
// mark, so it must not come back as a reason row.
const QString kReportTitleCellId = QStringLiteral("titleCell");
const QString kReportNormalCellId = QStringLiteral("normalCell");
}  // namespace

ZQReportAnnouncerVC::ZQReportAnnouncerVC(qint64 announcerId, QObject* parent)
    : ZQBaseVC(parent), m_announcerId(announcerId) {}

void ZQReportAnnouncerVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  m_curSelectedTypeIndex = 0;
  setupNaviBar();
  m_itemTitles = {QStringLiteral("请选择举报原因"),         QStringLiteral("发布广告等垃圾信息"),
                  QStringLiteral("传播敏感或淫秽色情信息"), QStringLiteral("上传内容涉及抄袭及版权问题"),
                  QStringLiteral("声音包含色情、淫秽、低俗信息"), QStringLiteral("人身攻击"),
                  QStringLiteral("冒充我"),                 QStringLiteral("骚扰我")};
  // Called for its side effect, which is to build the table. It comes last because the table's top
  // is the height of the bar made in setupNaviBar, and its row count is the size of m_itemTitles.
  tableView();
}

void ZQReportAnnouncerVC::setupNaviBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("举报"));
  QPointer<ZQReportAnnouncerVC> self(this);
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("提交"), this, [self] {
    if (self) self->didClickRightButtomItem();
  });
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
}

// Builds the table on the first call and returns the same one afterwards. The QPointer goes null
// if the table is destroyed, and a later call would then build a new one.
ui::TableView* ZQReportAnnouncerVC::tableView() {
  if (m_tableView) return m_tableView;
  registerListenCollectionArt();
  // The chosen reason's check mark is the rows' one.
  registerRowArt();
  const QRectF b = view()->bounds();
  const double top = customNavigationBar(this)->frame().height();
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(QRectF(0, top, b.width(), b.height() - top));
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(view()->backgroundColor());
  table->setShowsVerticalScrollIndicator(true);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  view()->addSubview(table);
  m_tableView = table;
  return table;
}

// An earlier mark is taken out first, so a cell never carries two. The new one starts hidden
// because only willDisplayCell and didSelectRowAtIndexPath know which row is chosen.
void ZQReportAnnouncerVC::addCheckImageForCell(ZQSettingCell* cell) {
  if (ui::ImageView* previous = cell->addionalImage()) {
    previous->removeFromSuperview();
    previous->deleteLater();
  }
  auto* check = new ui::ImageView(ui::ImageStore::named(QStringLiteral("check")));
  // Placed by the device's width, not the cell's. On a width of 375 the mark spans 335 to 355, and
  // (44 - 20) / 2 = 12 centres it vertically in the row.
  check->setFrame(QRectF(Device::profile().width - 40, (kRowHeight - 20) / 2, 20, 20));
  cell->contentView()->addSubview(check);
  cell->setAddionalImage(check);
  check->setHidden(true);
}

// What depends only on the kind of row is set once, when the cell is made. The title is set on
// each call, since a reused cell still holds another row's text.
ui::TableViewCell* ZQReportAnnouncerVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const bool title = indexPath.row == 0;
  const QString& id = title ? kReportTitleCellId : kReportNormalCellId;
  auto* cell = qobject_cast<ZQSettingCell*>(table->dequeueReusableCell(id));
  if (!cell) {
    cell = new ZQSettingCell(ui::TableViewCell::Style::Default, id, title ? 1 : 0);
    if (title) {
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->setUserInteractionEnabled(false);
    } else {
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
      cell->hideRightIntoImage();
      addCheckImageForCell(cell);
    }
  }
  if (indexPath.row >= 0 && indexPath.row < m_itemTitles.size()) cell->configureCellWithTitle(m_itemTitles.at(indexPath.row));
  return cell;
}

// Sets both separators and the mark every time, because a reused cell keeps those of its former
// row. With eight titles last is 7: rows 1 to 6 get the partial line and row 7 the whole one.
void ZQReportAnnouncerVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  auto* row = qobject_cast<ZQSettingCell*>(cell);
  if (!row || indexPath.row == 0) return;
  const int last = int(m_itemTitles.size()) - 1;
  row->showBottomWholeLine(indexPath.row == last);
  row->showBottomPartLine(indexPath.row < last);
  if (ui::ImageView* check = row->addionalImage()) check->setHidden(indexPath.row != m_curSelectedTypeIndex);
}

void ZQReportAnnouncerVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) return;
  // Deselecting comes before the check for the same row, so that tapping the chosen reason again
  // also clears its highlight.
  table->deselectRowAtIndexPath(indexPath, false);
  if (indexPath.row == m_curSelectedTypeIndex) return;
  // Gives null when the table has no such cell to hand out or the cell has no mark. Nothing is
  // lost then: willDisplayCell sets the mark from m_curSelectedTypeIndex when the row is next
  // shown.
  auto checkOf = [table](qint64 row) -> ui::ImageView* {
    auto* cell = qobject_cast<ZQSettingCell*>(table->cellForRowAtIndexPath(ui::IndexPath{0, int(row)}));
    return cell ? cell->addionalImage() : nullptr;
  };
  if (ui::ImageView* check = checkOf(indexPath.row)) check->setHidden(false);
  // At 0 there is no former mark to hide, as row 0 is the heading.
  if (m_curSelectedTypeIndex > 0) {
    if (ui::ImageView* previous = checkOf(m_curSelectedTypeIndex)) previous->setHidden(true);
  }
  m_curSelectedTypeIndex = indexPath.row;
}

void ZQReportAnnouncerVC::didClickRightButtomItem() {
  if (m_curSelectedTypeIndex < 1) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("请选择举报原因！"), QString());
    return;
  }
  // From here the HUD is up, and both the success and the failure block have to dismiss it.
  ui::ProgressHud::show(QString());
  // The first reason, row 1, is sent as type 10 and the last, row 7, as type 16. Reordering or
  // inserting titles therefore changes the type sent for each reason that moves.
  auto api = std::make_shared<ZQReportCommentApi>(QVariantMap{{QStringLiteral("entityId"), m_announcerId},
                                                              {QStringLiteral("entityType"), 4},
                                                              {QStringLiteral("type"), m_curSelectedTypeIndex + 9}});
  // The success holds the screen until it has run, so that a late reply still dismisses
  // the HUD and shows its tip; popping a screen that has gone does nothing.
  QPointer<ZQReportAnnouncerVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest&) {
        ui::ProgressHud::dismiss();
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("举报已提交"), QString());
        if (self) self->didBackBarButonItem();
      },
      [](ZQRequest& request) {
        ui::ProgressHud::dismiss();
        // A failed request may carry no error object; the default network error then supplies the
        // text of the tip.
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
      });
}

// Serves both the back button and an accepted report. It pops only while this screen is on top, so
// a reply that arrives after another screen was pushed doesn't close that one.
void ZQReportAnnouncerVC::didBackBarButonItem() {
  ui::NavigationController* nav = navigationController();
  if (nav && nav->topViewController() == this) nav->popViewController(true);
}

}  // namespace zq
