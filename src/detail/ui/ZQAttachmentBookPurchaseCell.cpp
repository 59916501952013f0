/*
 * Builds a fixed-height table row once, with frames worked out from the device width, and later
 * refills it from a JSON object. The constructor hands its subviews to the content view and keeps
 * pointers only to the three that setCellData changes; the separator and the arrow stay as built.
 * Since setCellData writes through those pointers, it can run again whenever the row is reused.
 */
#include "detail/ui/ZQAttachmentBookPurchaseCell.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "detail/ui/ZQDetailArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kDefaultRowHeight = 44;
}  // namespace

ZQAttachmentBookPurchaseCell::ZQAttachmentBookPurchaseCell(Style style, const QString& reuseIdentifier,
                                                           QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerDetailArt();
  const double w = Device::profile().width;
  const double h = kDefaultRowHeight;
  const double pixel = ZQTools::lineWidthBaseDevice();
  ui::View* content = contentView();

  m_purchaseImgV = new ui::ImageView;

  m_purchaseImgV->setFrame(QRectF(12, 11, 20, 20));
  m_purchaseImgV->setImage(ui::ImageStore::named(QStringLiteral("detail_list_icon_buy")));
  content->addSubview(m_purchaseImgV);

  m_titleL = new ui::Label;

  m_titleL->setFrame(QRectF(42, 12, w - 110, 20));
  m_titleL->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_titleL->setTextColor(style::kTextBlack);
  m_titleL->setBackgroundColor(style::kClear);
  content->addSubview(m_titleL);

  m_enterTypeL = new ui::Label;

  // The tip ends at w - 30, which leaves 7 points before the arrow at w - 23: on a 375-point
  // screen it spans 290 to 345 and the arrow starts at 352.
  m_enterTypeL->setFrame(QRectF(w - 85, 12, 55, 20));
  m_enterTypeL->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_enterTypeL->setTextColor(style::kTextGrey);
  m_enterTypeL->setTextAlignment(ui::TextAlignment::Right);
  m_enterTypeL->setBackgroundColor(style::kClear);
  content->addSubview(m_enterTypeL);

  auto* line = new ui::View(QRectF(0, h - pixel, w, pixel));
  line->setBackgroundColor(style::kSeparator);
  content->addSubview(line);

  auto* arrow = new ui::ImageView;

  // Centred by height: (44 - 13) / 2 puts the top at 15.5.
  arrow->setFrame(QRectF(w - 23, (h - 13) / 2, 8, 13));
  arrow->setImage(ui::ImageStore::named(QStringLiteral("into")));
  content->addSubview(arrow);
}

void ZQAttachmentBookPurchaseCell::setCellData(const std::optional<QJsonObject>& data) {
  if (!data) {
    contentView()->setHidden(true);
    return;
  }
  zq_setImageWithURL(m_purchaseImgV, data->value(QLatin1String("icon_url")).toString(),
                     ui::ImageStore::named(QStringLiteral("detail_list_icon_buy")));
  // A missing key or a value that is not a string reads as an empty string, so a reused row loses
  // its old title instead of keeping it.
  m_titleL->setText(data->value(QLatin1String("activity_title")).toString());
  m_enterTypeL->setText(data->value(QLatin1String("activity_tips")).toString());
}

}  // namespace zq
