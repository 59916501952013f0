/*
 * Shows categories in a fixed four-column grid and works out the height their tiles need.
 * setCategories stores the list with that height; the collection view then asks back through the
 * data source methods, which dequeue a cell by its identifier and fill it from the category at
 * that row. The cell itself only centres its tile.
 */
#include "store/ui/categories/ZQCategoryNotOpenCollectionView.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "store/ui/categories/ZQCategoryGroupItemView.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const QString kCellId = QStringLiteral("categoryGroupViewCell");
constexpr double kTileSide = 80;
}  // namespace

ZQCategoryNotOpenCell::ZQCategoryNotOpenCell(const QString& reuseIdentifier, QObject* parent)
    : ui::CollectionViewCell(reuseIdentifier, parent) {
  m_itemView = new ZQCategoryGroupItemView;
  contentView()->addSubview(m_itemView);
}

void ZQCategoryNotOpenCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The tile keeps a side of 80 and does not stretch with the cell: in a cell 93 wide and 85 high
  // it starts at x 6.5, y 2.5.
  m_itemView->setFrame(QRectF(b.center().x() - kTileSide / 2, b.center().y() - kTileSide / 2, kTileSide, kTileSide));
}

ZQCategoryNotOpenCollectionView::ZQCategoryNotOpenCollectionView(const QRectF& frame, QObject* parent)
    : ui::CollectionView(ui::CollectionViewFlowLayout{}, parent) {
  setFrame(frame);
  configurageLayout();
  registerCellClass(kCellId, [](const QString& id) { return new ZQCategoryNotOpenCell(id); });
  setDataSource(this, this);
}

void ZQCategoryNotOpenCollectionView::configurageLayout() {
  const double width = Device::profile().width;
  ui::CollectionViewFlowLayout flow;
  // Four tiles and the three 1-point gaps between them fill the width: at 375 a tile is (375 - 3)
  // / 4 = 93 wide. Another column count must also change heightForCount.
  flow.itemSize = QSizeF((width - 3) / 4, kItemHeight);
  flow.minimumLineSpacing = 1;
  flow.minimumInteritemSpacing = 1;
  flow.sectionInset = ui::EdgeInsets{};
  flow.footerReferenceSize = QSizeF(0, 0);
  flow.headerReferenceSize = QSizeF(width, 33);
  // A last row of fewer tiles keeps the columns of the full rows above it.
  flow.shortLinesKeepColumns = true;
  setLayout(flow);
}

double ZQCategoryNotOpenCollectionView::heightForCount(qint64 count) {
  if (count <= 0) return 0;
  // Rounds up to whole rows. Five categories give (5 + 3) / 4 = 2 rows and 86 * 2 - 1 = 171, which
  // is two rows of 85 and one gap; the 33-high header is not counted.
  const qint64 rows = (count + 3) / 4;
  return 86.0 * double(rows) - 1;
}

void ZQCategoryNotOpenCollectionView::setCategories(ZQList<ZQBaseCategory> categories) {
  m_categories = std::move(categories);
  // Reads the member, since the parameter has been moved from.
  m_cellHeigh = heightForCount(m_categories.size());
}

void ZQCategoryNotOpenCollectionView::bindWithCategory(const ZQBaseCategory& category, ZQCategoryNotOpenCell* cell) {
  cell->itemView()->setCategory(category.cCover, category.cName);
  cell->itemView()->titleLabel()->setTextColor(style::kTextDark);
  cell->contentView()->setBackgroundColor(style::kOffWhite);
  cell->setNeedsLayout();
}

ui::CollectionViewCell* ZQCategoryNotOpenCollectionView::cellForItemAtIndexPath(ui::CollectionView* collection,
                                                                               const ui::IndexPath& path) {
  // The cast relies on the constructor having registered kCellId with a factory that makes this
  // cell class.
  auto* cell = static_cast<ZQCategoryNotOpenCell*>(collection->dequeueReusableCell(kCellId, path));
  if (path.row >= 0 && path.row < m_categories.size() && m_categories.at(path.row))
    bindWithCategory(*m_categories.at(path.row), cell);
  return cell;
}

}  // namespace zq
