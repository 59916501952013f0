/*
 * Lays out up to two rows of titled covers and computes the height a table must give them.
 * setModel stores a model and runs createOrUpdateItemViews, which places one item view per shown
 * slot. The static height method works from the records alone, so it and the layout must use the
 * same column count, item size and row gap or the covers will not fit the row. Taps come back
 * through a recognizer on each item view and go to the delegate.
 */
#include "store/ui/home/ZQGroupCell.h"

#include "models/ZQBook.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "widgets/ui/ZQAppStyle.h"

#include <cmath>

namespace zq {

namespace {
constexpr double kMargin = 10;
constexpr double kUnderCover = 36;  // 6-point gap and the 30-point title area
constexpr double kBookRatio = 1.4125;
constexpr double kAvatarWidth = 70;
// The 70-point picture plus kUnderCover: 70 + 36 = 106.
constexpr double kAvatarHeight = 106;
constexpr double kRowGapOneLine = 5;
constexpr double kRowGapTwoLines = 20;
constexpr double kGroupCellTitleFont = style::kFootnoteFontSize;

double groupCellScreenWidth() { return Device::profile().width; }

// Takes item models as well as raw records, so heights can be measured before any item model
// exists. A null element fails every cast and gives an empty title.
QString titleOf(const ZQBaseModel* element) {
  if (const auto* item = dynamic_cast<const ZQGroupCellItemModel*>(element)) return item->title();
  if (const auto* entity = dynamic_cast<const ZQEntity*>(element)) return entity->et_name;
  if (const auto* book = dynamic_cast<const ZQBook*>(element)) return book->name;
  if (const auto* pick = dynamic_cast<const ZQBoutiqueBook*>(element)) return pick->name;
  return QString();
}

// The number of grid rows and of items in them, after the two-row limit.
struct Rows {
  qint64 rows = 0;
  qint64 shown = 0;
};

// Rounds up to whole rows, then caps at two. With 4 columns, 6 items give (6 + 3) / 4 = 2 rows and
// 6 shown; 11 items give 2 rows and 8 shown; 0 items give 0 and 0. columns must be above 0.
Rows rowsFor(qint64 count, qint64 columns) {
  Rows r;
  r.rows = qMin<qint64>(2, (count + columns - 1) / columns);
  r.shown = qMin(count, r.rows * columns);
  return r;
}
}  // namespace

ZQGroupCell::ZQGroupCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent), m_columnNum(configurateColumnNum()) {
  contentView()->setBackgroundColor(style::kWhite);
}

qint64 ZQGroupCell::configurateColumnNum() { return groupCellScreenWidth() > 320 ? 4 : 3; }

// Columns share the width left after a margin on both sides and between items. On a 375-point
// screen that is (375 - 50) / 4 = 81.25, so a square item is 117.25 high and a book item about
// 150.8. Avatars keep a fixed size instead.
ZQGroupCellItemSize ZQGroupCell::configurateItemWidth(quint64 cellType) {
  const double columns = double(configurateColumnNum());
  const double width = (groupCellScreenWidth() - kMargin * (columns + 1)) / columns;
  switch (cellType) {
    case 1:
    case 4: return {width, kBookRatio * width + kUnderCover, 1};
    case 3: return {kAvatarWidth, kAvatarHeight, 2};
    case 2:
    case 5:
    default: return {width, width + kUnderCover, 0};
  }
}

// Row 1 with 4 columns checks items 4 to 7, stopping at the end of the list. Missing items count
// as fitting, so a short last row can still be a one-line row.
bool ZQGroupCell::checkTitleIsAllOneLineWithDataSource(const ZQList<ZQBaseModel>& dataSource, qint64 lineNum,
                                                       double titleW) {
  const qint64 columns = configurateColumnNum();
  auto& metrics = ui::TextMetrics::shared();
  const QFont font = metrics.font(kGroupCellTitleFont);
  for (qint64 k = 0; k < columns; ++k) {
    const qint64 index = lineNum * columns + k;
    if (index < 0 || index >= dataSource.size()) break;
    if (metrics.singleLineSize(titleOf(dataSource.at(index).get()), font).width() > titleW) return false;
  }
  return true;
}

// Each row adds its item height and its own gap, the last row included, which leaves room for
// two-line titles. Six square items with short titles on a 375-point screen need 2 × (117.25 + 5)
// = 244.5.
double ZQGroupCell::caculateGroupCellHeightWithDataSource(const ZQList<ZQBaseModel>& dataSource, quint64 cellType) {
  if (dataSource.isEmpty()) return 0;
  const Rows r = rowsFor(dataSource.size(), configurateColumnNum());
  const ZQGroupCellItemSize item = configurateItemWidth(cellType);
  double height = 0;
  for (qint64 row = 0; row < r.rows; ++row) {
    height += item.height +
              (checkTitleIsAllOneLineWithDataSource(dataSource, row, item.width) ? kRowGapOneLine : kRowGapTwoLines);
  }
  return height;
}

// A null model is allowed and hides all item views.
void ZQGroupCell::setModel(std::shared_ptr<ZQGroupCellModel> model) {
  m_model = std::move(model);
  createOrUpdateItemViews();
}

void ZQGroupCell::createOrUpdateItemViews() {
  const ZQList<ZQGroupCellItemModel> items = m_model ? m_model->itemModels() : ZQList<ZQGroupCellItemModel>();
  const QString groupTitle = m_model ? m_model->groupTitle : QString();
  const quint64 cellType = m_model ? m_model->type() : 0;
  const qint64 columns = m_columnNum;
  const Rows r = rowsFor(items.size(), columns);
  const ZQGroupCellItemSize size = configurateItemWidth(cellType);
  // Avatars do not fill the columns, so the spare width is spread between them: (375 - 20 - 4 ×
  // 70) / 3 = 25 points. There are at least 3 columns, so the divisor is never 0.
  const double gap = size.viewType == 2 ? (groupCellScreenWidth() - 2 * kMargin - kAvatarWidth * double(columns)) /
                                              double(columns - 1)
                                        : kMargin;
  // The second row sits lower when a title of the first needs two lines.
  const double rowGap =
      r.rows > 1 && checkTitleIsAllOneLineWithDataSource(ZQList<ZQBaseModel>(items.begin(), items.end()), 0, size.width)
          ? kRowGapOneLine
          : kRowGapTwoLines;
  // Runs over all slots, not just the shown ones, so that leftovers of a longer model get hidden.
  for (qint64 i = 0; i < 2 * columns; ++i) {
    if (i >= r.shown) {
      // Slots past the shown items keep the views an earlier model needed, hidden.
      if (i < m_itemViews.size()) m_itemViews.at(i)->setHidden(true);
      continue;
    }
    // Slot 5 with 4 columns is row 1, column 1.
    const qint64 row = i / columns, k = i % columns;
    const QRectF frame(kMargin + double(k) * (size.width + gap), double(row) * (size.height + rowGap), size.width,
                       size.height);
    // Slots fill in order without holes, so a missing view is always the next one and
    // addItemView's append lands it at index i.
    ZQGroupCellItemView* view = i < m_itemViews.size() ? m_itemViews.at(i) : addItemView();
    view->setHidden(false);
    // Frame and type have to come before the item model, because setItemModel reads both to choose
    // how the image is loaded.
    view->setFrame(frame);
    view->setType(size.viewType);
    view->setItemModel(items.at(i));
    view->setGroupTitle(groupTitle);
  }
}

ZQGroupCellItemView* ZQGroupCell::addItemView() {
  auto* view = new ZQGroupCellItemView;
  contentView()->addSubview(view);
  m_itemViews.append(view);
  // Each view gets its own recognizer, since onTouchItemView finds the tapped item through
  // recognizer->view().
  auto* tap = new ui::TapGestureRecognizer(view);
  tap->addTarget([this](ui::GestureRecognizer* recognizer) { onTouchItemView(recognizer); });
  view->addGestureRecognizer(tap);
  return view;
}

void ZQGroupCell::onTouchItemView(ui::GestureRecognizer* recognizer) {
  auto* item = qobject_cast<ZQGroupCellItemView*>(recognizer ? recognizer->view() : nullptr);
  if (ZQGroupCellDelegate* receiver = m_delegate.get(); receiver && item) receiver->ZQGroupCellDidSelectItem(this, item);
}

}  // namespace zq
