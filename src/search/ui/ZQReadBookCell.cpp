/*
 * Shows a readable book as a row with cover, title, category, author, description and state mark.
 * The constructor fixes the row's layout once through its options, and setDataSource then fills
 * the same labels for each record the cell is given.
 */
#include "search/ui/ZQReadBookCell.h"

#include "base/ImageWebCache.h"
#include "models/ZQReadBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "search/ui/ZQSearchArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/RowDescription.h"

namespace zq {

namespace {
// Older systems give the description no line limit and a fixed height.
bool oldSystem() { return Device::systemVersionFloat() < 7.0f; }
}  // namespace

ZQReadBookCell::ZQReadBookCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBookRowCell(style, reuseIdentifier, parent) {
  registerSearchArt();
  contentView()->setBackgroundColor(style::kWhite);
  setSelectionStyle(SelectionStyle::None);
  ZQBookRow::Options options;
  options.stateMark = QSizeF(34, 28);
  options.richTitle = false;
  options.titleHeight = 0;
  options.firstDetailFits = true;
  options.descLines = oldSystem() ? 0 : 2;
  if (oldSystem()) options.descHeight = 40;
  buildRow(options);
}

void ZQReadBookCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  // The cell keeps the record, so the plain pointer taken from it below stays valid. Null or a
  // record of another type is stored too, but the labels are left untouched.
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQReadBook*>(m_dataSource.get());
  if (!book) return;
  zq_setImageWithURL(coverImage(), book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  titleLabel()->setText(book->name);
  categoryLabel()->setText(QStringLiteral("分类：%1").arg(book->type));
  authorLabel()->setText(QStringLiteral("作者：%1").arg(book->author));
  setCompactDescription(descLabel(), book->desc, m_row.options().descColor);
  m_row.setState(book->contentState);
  // The new texts can differ in length from the old ones, so the row is laid out again.
  setNeedsLayout();
}

}  // namespace zq
