/*
 * Lists the reasons for a problem report and passes the chosen one to a callback. The display
 * texts are fixed in the code and chosen by m_type, while their numeric codes come from a property
 * list that uses the same texts as keys. The type, the current question and the callback should be
 * set before the view loads, because viewDidLoad builds the list once. Cells compare codes to
 * decide on the check mark, and a tap moves the mark, calls the block and pops the screen.
 */
#include "mine/ui/settings/ZQQuestionListVC.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQSelectCell.h"

namespace zq {

namespace {
const QString kQuestionListCell = QStringLiteral("sellectCell");
}  // namespace

ZQQuestionListVC::ZQQuestionListVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("选择问题")); }

QStringList ZQQuestionListVC::questionContentsForType(quint64 type) {
  // These texts are also the lookup keys for codeOf, so changing a character here without changing
  // the property list makes the code 0.
  QStringList common{QStringLiteral("更新太慢，等到花都谢啦"), QStringLiteral("声音质量欠佳，听不清楚"),
                     QStringLiteral("缺失章节"),           QStringLiteral("跳跃播放"),
                     QStringLiteral("重复播放"),           QStringLiteral("完全不能播放，点击没反应"),
                     QStringLiteral("完全不能下载或不能完整下载")};
  const QStringList tail{QStringLiteral("包含广告或垃圾信息"), QStringLiteral("包含色情、淫秽、反动等不健康信息"),
                         QStringLiteral("其他问题")};
  if (type == 1) return common + tail;
  // Type 1 has 7 + 3 = 10 rows. Type 2 has 11, with the extra reason at index 7, which shifts the
  // three closing ones down by one.
  if (type == 2) return common + QStringList{QStringLiteral("盗版，未获得权利人的合法授权")} + tail;
  return {};
}

QVariantMap ZQQuestionListVC::loadQuestionCodes(const QString& path) {
  const std::optional<QVariant> root = plist::readFile(path);
  if (!root || root->typeId() != QMetaType::QVariantMap) return {};
  QVariantMap codes;
  const QVariantMap map = root->toMap();
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const QVariant& value = it.value();
    bool ok = false;
    qint64 code = 0;
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
      code = value.toLongLong(&ok);
    } else if (value.typeId() == QMetaType::QString) {
      // A text such as " 12 " counts as 12 after trimming, while "12a" leaves ok false and is
      // dropped. Other value types never set ok, so they are dropped too.
      code = value.toString().trimmed().toLongLong(&ok);
    }
    if (ok) codes.insert(it.key(), code);
  }
  return codes;
}

const QVariantMap& ZQQuestionListVC::questionList() {
  if (!m_questionListLoaded) {
    // The flag is set even when the read fails, so a missing file is tried once and not again for
    // every row. An empty map alone could not tell the two states apart.
    m_questionListLoaded = true;
    m_questionList = loadQuestionCodes(Paths::resource(QStringLiteral("feedback.plist")));
  }
  return m_questionList;
}

qint64 ZQQuestionListVC::codeOf(const QString& text) { return questionList().value(text).toLongLong(); }

void ZQQuestionListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The texts are chosen before the table exists, so its first row count is already right. A later
  // setType does not refresh them.
  initData();
  initNavbar();
  initTableView();
  bringNavigationBarToFront(this);
}

void ZQQuestionListVC::initData() { m_questionContentList = questionContentsForType(m_type); }

void ZQQuestionListVC::initNavbar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("选择问题"));
  addLeftBackBarItem(this);
}

void ZQQuestionListVC::initTableView() {
  const double top = customBarHeight();
  const QRectF bounds = view()->bounds();
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
  m_table->setRowHeight(44);
  m_table->setBackgroundColor(style::kPageBackground);
  m_table->setSeparatorColor(style::kSeparator);
  m_table->registerCellClass(kQuestionListCell, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQSelectCell(ui::TableViewCell::Style::Default, id);
    cell->contentView()->setBackgroundColor(style::kWhite);
    cell->selectTextLabel()->setBackgroundColor(style::kWhite);
    return cell;
  });
  // A footer filling the rest of the screen leaves no empty separators under the last row.
  auto* footer = new ui::View(QRectF(0, 0, Device::profile().width, Device::profile().height - m_table->frame().height()));
  footer->setBackgroundColor(style::kPageBackground);
  m_table->setTableFooterView(footer);
  view()->setBackgroundColor(style::kPageBackground);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  view()->addSubview(m_table);
}

ui::TableViewCell* ZQQuestionListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQSelectCell>(kQuestionListCell, indexPath);
  if (!cell) return nullptr;
  const QString text = m_questionContentList.value(indexPath.row);
  cell->selectTextLabel()->setText(text);
  // A row is checked when its code is the current reason's; two texts of one code both are.
  const bool checked = m_curSelectQuestion && questionList().contains(text) && m_curSelectQuestion->type == codeOf(text);
  cell->setSelect(checked);
  // m_curSelectCell follows the cell, not the row. When that cell is reused for an unchecked
  // reason the pointer is dropped, so a later tap does not treat it as the selected one.
  if (checked) m_curSelectCell = cell;
  else if (m_curSelectCell == cell) m_curSelectCell = nullptr;
  return cell;
}

void ZQQuestionListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  auto* tapped = qobject_cast<ZQSelectCell*>(table->cellForRowAtIndexPath(indexPath));
  // The old mark is cleared before the new one is set. In the other order, a tap on the row
  // already checked would leave it unchecked.
  if (m_curSelectCell) m_curSelectCell->setSelect(false);
  if (tapped) tapped->setSelect(true);
  m_curSelectCell = tapped;
  auto question = std::make_shared<ZQQuestion>();
  question->content = m_questionContentList.value(indexPath.row);
  question->type = codeOf(question->content);
  // The block gets a newly made question and runs before the pop. m_curSelectQuestion stays as it
  // was, so the choice reaches the outside through the block alone.
  if (m_selectBlock) m_selectBlock(question);
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

}  // namespace zq
