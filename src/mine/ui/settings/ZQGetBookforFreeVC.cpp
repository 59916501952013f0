/*
 * Runs a four-field request form, from building its table to sending what was typed. The row
 * number ties everything together: titles, fieldText, checkFields and the bottom lines all rely on
 * the order name, author, announcer, QQ. The submit button reads the texts straight from the
 * table's cells, stops at the first failed check, and otherwise sends the request, whose callbacks
 * show the result. No typed text is kept in the controller itself.
 */
#include "mine/ui/settings/ZQGetBookforFreeVC.h"

#include <QPointer>

#include "account/ui/SettingsTable.h"
#include "mine/ZQDataManagerFeedback.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

namespace zq {

namespace {
const QString kGetBookCell = QStringLiteral("normal_cell");
}  // namespace

ZQGetBookforFreeVC::ZQGetBookforFreeVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("免费求书")); }

// Builds the table on the first call and returns the same one afterwards. It needs the view to
// exist, and the cells keep the view width measured at that moment.
ui::TableView* ZQGetBookforFreeVC::tableView() {
  if (m_table) return m_table;
  m_table = settingstable::makeTable(view(), view()->backgroundColor(), false);
  const double width = view()->bounds().width();
  m_table->registerCellClass(kGetBookCell, [width](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQTextFieldCell(ui::TableViewCell::Style::Default, id, width);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  });
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  return m_table;
}

void ZQGetBookforFreeVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  setupNaviBar();
  // The row count is the size of this list, and the position of a title decides which field it
  // labels, so a reordering here also has to change the row numbers in onRightButtonItemClicked.
  m_titlesArray = {QStringLiteral("填写你想要寻求的书籍名称"), QStringLiteral("作者名（选填）"),
                   QStringLiteral("播音员（选填）"), QStringLiteral("您的QQ（选填）")};
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);
}

void ZQGetBookforFreeVC::setupNaviBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("免费求书"));
  addLeftBackBarItem(this);
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("提交"), this, [this] { onRightButtonItemClicked(); });
}

ZQTextFieldCell* ZQGetBookforFreeVC::fieldCell(int row) const {
  if (!m_table) return nullptr;
  // The cast gives null when the table has no cell for the row, so callers have to check the
  // result.
  return qobject_cast<ZQTextFieldCell*>(m_table->cellForRowAtIndexPath(ui::IndexPath(0, row)));
}

QString ZQGetBookforFreeVC::fieldText(int row) const {
  ZQTextFieldCell* cell = fieldCell(row);
  const QString text = cell ? cell->cellTextField()->text() : QString();
  // The result is never null: a row without a cell and a field with a null text both give an empty
  // string. For row 0 that leads to the message about the missing name.
  return text.isNull() ? QStringLiteral("") : text;
}

QString ZQGetBookforFreeVC::checkFields(const QString& bookName, const QString& author, const QString& announcer,
                                        const QString& qq) {
  // Lengths count UTF-16 units, as the service counts them.
  if (bookName.isEmpty()) return QStringLiteral("请输入想要寻求的书籍名称！");
  // The limit itself is still allowed: 32 units pass and 33 fail. A character outside the basic
  // plane, such as most emoji, counts as 2.
  if (bookName.size() > kBookNameMax) return QStringLiteral("您输入的书籍名称太长");
  if (author.size() > kFieldMax) return QStringLiteral("您输入的作者信息太长");
  if (announcer.size() > kFieldMax) return QStringLiteral("您输入的播音员信息太长");
  if (qq.size() > kFieldMax) return QStringLiteral("您输入的QQ太长");
  return QString();
}

void ZQGetBookforFreeVC::onRightButtonItemClicked() {
  const QString bookName = fieldText(0), author = fieldText(1), announcer = fieldText(2), qq = fieldText(3);
  const QString failure = checkFields(bookName, author, announcer, qq);
  if (!failure.isEmpty()) {
    ui::ProgressHud::showError(failure);
    return;
  }
  // The form stays usable while the request runs; the success holds it until it has run.
  QPointer<ZQGetBookforFreeVC> self(this);
  // The announcer goes before the author here, the reverse of the row order and of checkFields.
  // All are strings, so the compiler would not notice a swap.
  clientAddAskBookWithBookName(
      bookName, announcer, author, qq,
      [self](bool) {
        // The thanks are shown even if the form has been closed meanwhile; closing it depends on
        // the weak pointer still being set and on a navigation controller.
        auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
        auto* alert = new ZQAlertView(QStringLiteral("提交成功"),
                                      QStringLiteral("小编们会尽快收集您所提交的书籍，请耐心等待几天再来搜索这本书吧！"),
                                      {QStringLiteral("确定")}, nullptr);
        overlay->showView(alert, 0);
        if (self && self->navigationController()) self->navigationController()->popViewController(true);
      },
      [](const ZQErrorPtr& error) {
        // An error without an object falls back to the general network message, so the user sees a
        // text either way.
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
      });
}

ui::TableViewCell* ZQGetBookforFreeVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQTextFieldCell>(kGetBookCell, indexPath);
  if (!cell) return nullptr;
  cell->cellTextField()->setPlaceholder(m_titlesArray.value(indexPath.row));
  return cell;
}

void ZQGetBookforFreeVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  auto* row = qobject_cast<ZQTextFieldCell*>(cell);
  if (!row) return;
  // A reused cell may still show the line of its earlier position, so the lines are cleared first.
  // Row 3, the last, gets the full-width line and the others a partial one.
  row->cleanLines();
  if (indexPath.row == 3) row->showBottomWholeLine();
  else row->showBottomPartLine();
}

}  // namespace zq
