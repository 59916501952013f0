/*
 * Shows one record as a row with a cover and two lines of text. The constructor builds the
 * subviews without frames, layoutSubviews places them from the content width, and setDataSource
 * picks the texts and cover by the record's runtime type.
 */
#include "social/ui/ZQEntityCell.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQBook.h"
#include "models/ZQListenCollection.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kDetailColor(135, 135, 135);
const QColor kLineColor(228, 228, 234);
}  // namespace

ZQEntityCell::ZQEntityCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  ui::View* content = contentView();
  m_cover = new ui::ImageView;
  m_cover->setImage(ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_cover->setClipsToBounds(true);
  content->addSubview(m_cover);
  m_name = new ui::Label;
  m_name->setFont(ui::TextMetrics::shared().font(15));
  content->addSubview(m_name);
  m_detail = new ui::Label;
  m_detail->setFont(ui::TextMetrics::shared().font(12));
  m_detail->setTextColor(kDetailColor);
  content->addSubview(m_detail);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(kLineColor);
  content->addSubview(m_bottomLine);
}

void ZQEntityCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The cover's 50 pt and the 10 above and below it add up to kRowHeight, 70. Texts start at 74,
  // 12 past the cover's right edge at 62, and end 12 before the row's: a width of 375 gives them
  // 289.
  m_cover->setFrame(QRectF(12, 10, 50, 50));
  m_name->setFrame(QRectF(74, 14, b.width() - 86, 20));
  m_detail->setFrame(QRectF(74, 38, b.width() - 86, 18));
  // The thickness depends on the device; the line starts that much above the bottom edge so that
  // it stays inside the row.
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(12, b.height() - pixel, b.width() - 12, pixel));
}

void ZQEntityCell::setBottomLineHidden(bool hidden) { m_bottomLine->setHidden(hidden); }

void ZQEntityCell::setDataSource(const std::shared_ptr<ZQBaseModel>& record) {
  m_dataSource = record;
  const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("loading_cover"));
  // A null record fails both casts and falls to the last branch, which clears the texts a reused
  // row still had.
  if (const auto collection = std::dynamic_pointer_cast<ZQListenCollection>(record)) {
    m_name->setText(collection->collectionName);
    m_detail->setText(QStringLiteral("%1 · %2本").arg(collection->nickName).arg(collection->itemsCount));
    zq_setImageWithURL(m_cover, collection->collectionCover, placeholder);
  } else if (const auto book = std::dynamic_pointer_cast<ZQBook>(record)) {
    m_name->setText(book->name);
    // Both values go into one arg call, so a place marker inside the author's name is not replaced
    // by the announcer.
    m_detail->setText(QStringLiteral("作者：%1  主播：%2").arg(book->author, book->announcer));
    zq_setImageWithURL(m_cover, book->cover(), placeholder);
  } else {
    m_name->setText(QString());
    m_detail->setText(QString());
  }
}

}  // namespace zq
