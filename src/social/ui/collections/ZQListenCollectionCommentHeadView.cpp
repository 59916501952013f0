/*
 * Builds the header's four subviews once, then refills them from a detail as often as
 * setUpDataWithDetailInfo is called. Filling picks the placeholder, starts the cover's loading,
 * writes the texts and asks for layout, where the name and creator lines are fitted to the device
 * width. The two static helpers use no state of the view, only the detail, the active user and the
 * time.
 */
#include "social/ui/collections/ZQListenCollectionCommentHeadView.h"

#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenCollectionDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// The gap kept free to the right of the name and creator lines.
constexpr double kRightMargin = 20;

ui::Label* listenCollectionCommentHeadViewMakeLabel(double size, const QColor& color, bool bold = false) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size, bold));
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  return label;
}
}  // namespace

ZQListenCollectionCommentHeadView::ZQListenCollectionCommentHeadView(QObject* parent) : ui::View(parent) {
  // Must run before the cover is created below, since this registers the "deficiency_photo"
  // drawing that is looked up there.
  registerListenCollectionArt();
  setFrame(QRectF(0, 0, Device::profile().width, kHeight));
  setBackgroundColor(style::kWhite);
  m_coverImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("deficiency_photo")));
  m_coverImage->setFrame(QRectF(15, 15, 80, 80));
  m_coverImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill lets a picture that is not square reach past the 80-point frame; clipping cuts off
  // the excess.
  m_coverImage->setClipsToBounds(true);
  m_nameLabel = listenCollectionCommentHeadViewMakeLabel(style::kCalloutFontSize, style::kText, true);
  // The width of 200 here and on the creator line is provisional; layoutSubviews replaces it.
  m_nameLabel->setFrame(QRectF(110, 20, 200, 20));
  m_authorLabel = listenCollectionCommentHeadViewMakeLabel(style::kFootnoteFontSize, style::kTextGrey153);
  m_authorLabel->setFrame(QRectF(110, 48, 200, 16));
  m_infoLabel = listenCollectionCommentHeadViewMakeLabel(style::kCaptionFontSize, style::kTextGrey153);
  // 130 is the left edge of 110 plus a right margin of 20: on a width of 375 the line is 245 wide
  // and ends at 355.
  m_infoLabel->setFrame(QRectF(110, 72, Device::profile().width - 130, 16));
  addSubview(m_coverImage);
  addSubview(m_nameLabel);
  addSubview(m_authorLabel);
  addSubview(m_infoLabel);
}

QString ZQListenCollectionCommentHeadView::placeholderNameFor(const ZQListenCollectionDetail& detail) {
  // Both conditions are needed: a type 1 collection of another user gets the general placeholder,
  // as does any other type of the active user's own.
  const bool ownDefault =
      detail.backFolderType == 1 && detail.authorId == ZQUserManager::shareUserManager().activeUserId();
  return ownDefault ? QStringLiteral("mine_love_book") : QStringLiteral("deficiency_photo");
}

QString ZQListenCollectionCommentHeadView::infoText(const ZQListenCollectionDetail& detail) {
  // With 12 items and 340 collectors the line ends in "12本书   340人收藏", after the update time
  // worded relative to now.
  return QStringLiteral("%1更新   %2本书   %3人收藏")
      .arg(autoBeforeTimeStringFormatFromSeconds(detail.updateTime))
      .arg(detail.itemsCount)
      .arg(detail.collectedCount);
}

void ZQListenCollectionCommentHeadView::setUpDataWithDetailInfo(const ZQListenCollectionDetail& detail) {
  m_placeholderName = placeholderNameFor(detail);
  if (m_coverImage) {
    zq_setImageWithURL(m_coverImage, detail.collectionCover, ui::ImageStore::named(m_placeholderName));
  }
  if (m_nameLabel) m_nameLabel->setText(detail.collectionName);
  if (m_authorLabel) m_authorLabel->setText(QStringLiteral("创建：%1").arg(detail.authorName));
  // The closure captures a copy of the detail, so the text can be built again after the caller's
  // object is gone.
  if (m_infoLabel) m_infoLabel->setTimedText([detail]() -> QString { return infoText(detail); });
  setNeedsLayout();
}

void ZQListenCollectionCommentHeadView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = Device::profile().width;
  for (ui::Label* label : {m_nameLabel, m_authorLabel}) {
    if (!label) continue;
    QRectF f = label->frame();
    // Only the width changes. From x 110 on a device 375 wide it becomes 375 - 110 - 20 = 245, the
    // same as the info line.
    f.setWidth(width - f.x() - kRightMargin);
    label->setFrame(f);
  }
}

}  // namespace zq
