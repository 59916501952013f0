#include "store/ui/rankings/ZQNewBookListCell.h"

#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQBookDetail.h"
#include "models/vipAndBoutique.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/RowDescription.h"
#include "widgets/ui/rows/ZQRTagView.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

ZQNewBookListCell::ZQNewBookListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBookRowCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  setBackgroundColor(style::kWhite);
  setSelectionStyle(SelectionStyle::None);
  // The 17-point title sits in a 17-point box: its glyphs are drawn whole past the box.
  ZQBookRow::Options options;
  options.tagType = ZQRTagView::TagTypeBoutique;
  options.titleRightInset = 0;
  buildRow(options);
}

void ZQNewBookListCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQBookDetail*>(m_dataSource.get());
  if (!book) return;
  zq_setImageWithURL(coverImage(), book->cover(), ui::ImageStore::named(QStringLiteral("loading_cover")));
  titleLabel()->setText(book->name);
  announcerLabel()->setText(QStringLiteral("主播：%1").arg(book->announcer));
  popularLabel()->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(book->hot)));
  setCompactDescription(descLabel(), book->desc(), m_row.options().descColor);
  m_row.setState(book->state);
  const bool vip = isVIP(book);
  if (vip || isBoutique(book)) boutiqueTagView()->setTagType(vip ? ZQRTagView::TagTypeVip : ZQRTagView::TagTypeBoutique);
  m_row.setTagShown(vip || isBoutique(book));
  setNeedsLayout();
  // A placed row shows its new content laid out at once. A row just made for a table has
  // no place yet: the table gives it its frame next and it is laid out then, once, at its
  // real size instead of first at the default cell size.
  if (superview()) layoutIfNeeded();
}

QString ZQNewBookListCell::accessibilityLabel() const {
  return accessibility::newBookListCellLabel(titleLabel()->text(), announcerLabel()->text(), popularLabel()->text(),
                                             descLabel()->text());
}

ui::AccessibilityTraits ZQNewBookListCell::accessibilityTraits() const { return accessibility::buttonTraits(); }

}  // namespace zq
