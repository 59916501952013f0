#include "detail/ui/ZQAttachmentBookPurchaseCell.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "detail/ui/ZQDetailArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kTitleColor(31, 31, 31);
const QColor kTipColor(135, 135, 135);
const QColor kLineColor(228, 228, 234);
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
  m_titleL->setFont(ui::TextMetrics::shared().font(14));
  m_titleL->setTextColor(kTitleColor);
  m_titleL->setBackgroundColor(Qt::transparent);
  content->addSubview(m_titleL);

  m_enterTypeL = new ui::Label;

  m_enterTypeL->setFrame(QRectF(w - 85, 12, 55, 20));
  m_enterTypeL->setFont(ui::TextMetrics::shared().font(14));
  m_enterTypeL->setTextColor(kTipColor);
  m_enterTypeL->setTextAlignment(ui::TextAlignment::Right);
  m_enterTypeL->setBackgroundColor(Qt::transparent);
  content->addSubview(m_enterTypeL);

  auto* line = new ui::View(QRectF(0, h - pixel, w, pixel));
  line->setBackgroundColor(kLineColor);
  content->addSubview(line);

  auto* arrow = new ui::ImageView;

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
  m_titleL->setText(data->value(QLatin1String("activity_title")).toString());
  m_enterTypeL->setText(data->value(QLatin1String("activity_tips")).toString());
}

}  // namespace zq
