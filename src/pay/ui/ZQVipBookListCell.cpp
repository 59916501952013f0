/*
 * Fills a shared book row layout with the data of one VIP book. The constructor chooses the row
 * options and has the base class build the views; setDataSource() then writes cover, texts and
 * state into them each time the cell gets a record.
 */
#include "pay/ui/ZQVipBookListCell.h"

#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQVipBook.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/RowDescription.h"

namespace zq {

ZQVipBookListCell::ZQVipBookListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBookRowCell(style, reuseIdentifier, parent) {
  registerVipZoneArt();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  ZQBookRow::Options options;
  // Options are set before buildRow() is called with them.
  options.descLines = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 2 : 0;
  buildRow(options);
  configurateLayout();
}

void ZQVipBookListCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  // The record is stored first, so the raw pointer taken from it below stays valid while the row
  // is filled.
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQVipBook*>(m_dataSource.get());
  // A null record also ends here, with the earlier texts and cover still showing.
  if (!book) return;
  zq_setImageWithURL(coverImage(), book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  titleLabel()->setText(book->name);
  announcerLabel()->setText(QStringLiteral("主播：%1").arg(book->announcer));
  popularLabel()->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(book->hot)));
  setCompactDescription(descLabel(), book->desc, m_row.options().descColor);
  m_row.setState(book->state);
  setNeedsLayout();
}

void ZQVipBookListCell::configurateLayout() { setNeedsLayout(); }

}  // namespace zq
