/*
 * Draws one row for a listen collection and refills it each time the row is reused. The
 * constructor creates the parts with starting frames, and resetFrames() then fits those that
 * depend on the screen width. setCellWithListenCollection() sets the name, cover, figures and
 * badge; figuresText() words the figures line from the collection and the row's origin. The cover
 * load and the badge of an earlier use are cleared on each refill, so nothing carries over to
 * another collection.
 */
#include "social/ui/collections/ZQMyListenCollectionCell.h"

#include "app/ZQTools.h"
#include "base/Date.h"
#include "base/DeviceAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/ZQSocialStyle.h"
#include "widgets/ui/controls/ZQBadge.h"

namespace zq {

namespace {
const QString kDefaultImage = QStringLiteral("deficiency_photo");
}  // namespace

ZQMyListenCollectionCell::ZQMyListenCollectionCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_cover = new ui::ImageView(ui::ImageStore::named(kDefaultImage));
  m_cover->setFrame(QRectF(10, 10, 57, 57));
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_cover->setClipsToBounds(true);
  m_name = new ui::Label;
  m_name->setFrame(QRectF(77, 17, 200, 18));
  m_name->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_name->setTextColor(style::kTextBlack);
  m_info = new ui::Label;
  m_info->setFrame(QRectF(77, 45, 200, 14));
  m_info->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  m_info->setTextColor(style::kTextGrey153);
  m_update = new ui::ImageView;
  m_update->setFrame(QRectF(77, 0, 0, 0));
  m_update->setHidden(true);
  m_into = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  m_into->setFrame(QRectF(300, 32, 8, 13));
  m_bottomLine = new ui::View(QRectF(77, kRowHeight - 1, 300, 1));
  m_bottomLine->setBackgroundColor(style::kSeparator);
  for (ui::View* v : {static_cast<ui::View*>(m_cover), static_cast<ui::View*>(m_name), static_cast<ui::View*>(m_info),
                      static_cast<ui::View*>(m_update), static_cast<ui::View*>(m_into), m_bottomLine}) {
    content->addSubview(v);
  }
  resetFrames();
}

// Changes only what depends on the screen; other positions stay as the constructor set them. On a
// screen 375 wide the arrow moves to x = 375 - 10 - 8 = 357 and the figures line becomes 375 - 77
// - 10 = 288 wide.
void ZQMyListenCollectionCell::resetFrames() {
  const double screenWidth = Device::profile().width;
  QRectF into = m_into->frame();
  into.moveLeft(screenWidth - 10 - into.width());
  m_into->setFrame(into);
  QRectF info = m_info->frame();
  info.setWidth(screenWidth - info.x() - 10);
  m_info->setFrame(info);
  // The line is one device pixel thick and sits on the row's bottom edge: a thickness of 0.5 puts
  // its top at 76.5.
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(m_bottomLine->frame().x(), kRowHeight - pixel, screenWidth, pixel));
}

// Reads negative counts as 0 without changing the collection, so it also gives a proper line for
// one that has not been through the cell.
QString ZQMyListenCollectionCell::figuresText(const ZQListenCollection& c, qint64 cellFrom) {
  const qint64 items = c.itemsCount < 0 ? 0 : c.itemsCount;
  const qint64 collected = c.collectedCount < 0 ? 0 : c.collectedCount;
  switch (cellFrom) {
    case 4:
      return QStringLiteral("书籍：%1      被收藏：%2").arg(items).arg(collected);
    case 5:
      // The nickname goes in last, so a "%1" inside it is left as text and not filled by a later
      // arg().
      return QStringLiteral("%1本书     %2创建").arg(items).arg(c.nickName);
    default: {
      const QString gap(currentResolution() == ZQDeviceResolutionLarger ? 8 : 7, QLatin1Char(' '));
      const QString updated = autoBeforeTimeStringFormatFromSeconds(c.updateTime);
      // An unknown update time leaves its caption out rather than "更新：" alone.
      if (updated.isEmpty()) return QStringLiteral("书籍：%1%3被收藏：%2").arg(items).arg(collected).arg(gap);
      // The two-string arg() fills %3 and %4 in one pass, with the gap going into both places of
      // %4. With 12 items and 3 collected, the line is "书籍：12", a gap, "被收藏：3", a gap, then "更新："
      // and the time.
      return QStringLiteral("书籍：%1%4被收藏：%2%4更新：%3").arg(items).arg(collected).arg(updated, gap);
    }
  }
}

// Writes to the caller's collection: negative counts are set to 0 in it before the figures line
// takes its copy.
void ZQMyListenCollectionCell::setCellWithListenCollection(ZQListenCollection& collection, const QString& defaultImage,
                                                           qint64 cellFrom) {
  m_name->setText(collection.collectionName);
  const ui::Image placeholder = ui::ImageStore::named(defaultImage.isEmpty() ? kDefaultImage : defaultImage);
  // A collection without items, or a row of origin 3, shows the placeholder even if the collection
  // has a cover address.
  if (collection.itemsCount != 0 && cellFrom != 3) {
    zq_setImageWithURL(m_cover, collection.collectionCover, placeholder);
  } else {
    // Ends a load still running for an earlier use of the row.
    zq_setImageWithURL(m_cover, QString(), placeholder);
    m_cover->setImage(placeholder);
  }
  if (collection.itemsCount < 0) collection.itemsCount = 0;
  if (collection.collectedCount < 0) collection.collectedCount = 0;
  // The label gets a function instead of finished text. The function owns a copy of the
  // collection, so it does not depend on the caller's object staying alive, and later changes to
  // that object do not reach the line.
  m_info->setTimedText([c = collection, cellFrom]() -> QString { return figuresText(c, cellFrom); });
  ui::View* content = contentView();
  // A reused row may still carry the badge of its last collection. It is taken off at once, while
  // its deletion waits for the event loop.
  for (ui::View* v : content->subviews()) {
    if (qobject_cast<ZQBadge*>(v)) {
      v->removeFromSuperview();
      v->deleteLater();
    }
  }
  // A count of 0 leaves the row without a badge. Otherwise the badge position is measured from the
  // screen's right edge: x = 350 on a screen 375 wide.
  if (collection.updateCount != 0) {
    auto* badge = new ZQBadge(QPointF(Device::profile().width - 25, 26), style::kCaptionFontSize,
                              style::social::kCollectionBadge);
    badge->setTag(kBadgeTag);
    badge->setBadgeNum(collection.updateCount);
    content->addSubview(badge);
  }
}

void ZQMyListenCollectionCell::setCellWithListenCollection(ZQListenCollection& collection) {
  setCellWithListenCollection(collection, kDefaultImage, 0);
}

// No method of this class shows the arrow again, so the row keeps it hidden when it is reused.
void ZQMyListenCollectionCell::hiddenIntoImage() { m_into->setHidden(true); }

// The line runs from the margin to the right edge: a margin of 15 on a screen 375 wide gives a
// width of 360. A later resetFrames() keeps this x but sets the width to the whole screen width.
void ZQMyListenCollectionCell::resetBottomLineWithLeftMargin(double margin) {
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(margin, kRowHeight - pixel, Device::profile().width - margin, pixel));
}

// Touches only the cover and the arrow; the name, figures and badge stay as the last fill left
// them.
void ZQMyListenCollectionCell::setCellData(const void*) {
  m_cover->setImage(ui::ImageStore::named(QStringLiteral("vip_special_icon")));
  m_into->setImage(ui::ImageStore::named(QStringLiteral("into")));
}

}  // namespace zq
