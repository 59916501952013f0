#include "widgets/ui/status/ZQNothingHintView.h"

#include "base/Calculate.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQStatusArt.h"

namespace zq {

namespace {
constexpr double kMessageWidth = 263;
}  // namespace

ZQNothingHintView::ZQNothingHintView(const QRectF& frame, const QString& message, QObject* parent)
    : View(frame, parent) {
  registerStatusArt();
  const double sw = Device::profile().width;
  setBackgroundColor(style::kClear);

  m_hintImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("nothing_hint")));
  m_hintImage->setFrame(QRectF((sw - 113) / 2, 0, 113, 59));

  auto* title = new ui::Label(QStringLiteral("地上太干净了，连一片纸张都木有～"));
  title->setFrame(QRectF(0, 90, sw, 17));
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  title->setTextColor(style::kTextGrey);
  title->setBackgroundColor(style::kClear);

  const QFont font = ui::TextMetrics::shared().font(style::kCaptionFontSize);
  ui::TextAttributes attributes;
  attributes.font = font;
  const double height = message.isEmpty() ? 0 : sizeWithAttributes(message, attributes, QSizeF(kMessageWidth, 1000)).height();
  m_msgLabel = new ui::Label(message);
  m_msgLabel->setFrame(QRectF((sw - kMessageWidth) / 2, 114, kMessageWidth, height));
  m_msgLabel->setTextColor(style::kTextGrey);
  m_msgLabel->setFont(font);
  m_msgLabel->setTextAlignment(ui::TextAlignment::Center);
  m_msgLabel->setNumberOfLines(0);
  m_msgLabel->setBackgroundColor(style::kClear);

  addSubview(m_hintImage);
  addSubview(title);
  addSubview(m_msgLabel);
}

}  // namespace zq
