#include "store/ui/rankings/ZQRankingTableViewCell.h"

#include "base/ImageWebCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace zq {

namespace {
constexpr double kLeftImageX = 22, kRightImageX = 182, kImageY = 17.25;

// Text only: a number or a list given where text belongs shows as nothing.
QString textField(const QVariantMap& data, const char* key) {
  const QVariant value = data.value(QLatin1String(key));
  return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
}  // namespace

ZQRankingTableViewCell::ZQRankingTableViewCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseTableViewCell(style, reuseIdentifier, parent) {
  m_leftCycleImageView = new ui::ImageView;
  m_leftCycleImageView->setFrame(QRectF(kLeftImageX, kImageY, kImageSide, kImageSide));
  m_rightCycleImageView = new ui::ImageView;
  m_rightCycleImageView->setFrame(QRectF(kRightImageX, kImageY, kImageSide, kImageSide));
  // The base has put both buttons in the content view; the pictures go above them.
  for (ui::ImageView* image : {m_leftCycleImageView, m_rightCycleImageView}) {
    image->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(image);
  }
  // Narrow screens give the title more room from the picture, wider ones less.
  const double inset = 30 - (Device::profile().width - 320) * 0.4;
  for (ui::Button* button : {leftButton(), rightButton()}) {
    ui::EdgeInsets insets;
    insets.left = inset;
    button->setTitleEdgeInsets(insets);
  }
}

void ZQRankingTableViewCell::fill(ui::ImageView* image, ui::Button* button, const QVariantMap& data) {
  // The loader escapes the address (UTF-8) itself; no placeholder while it loads.
  zq_setImageWithURL(image, textField(data, "cover"), ui::Image());
  button->setTitle(textField(data, "name"), ui::StateNormal);
}

void ZQRankingTableViewCell::setLeftButtonData(const QVariantMap& data) {
  ZQBaseTableViewCell::setLeftButtonData(data);
  fill(m_leftCycleImageView, leftButton(), data);
}

void ZQRankingTableViewCell::setRightButtonData(const QVariantMap& data) {
  ZQBaseTableViewCell::setRightButtonData(data);
  fill(m_rightCycleImageView, rightButton(), data);
}

void ZQRankingTableViewCell::layoutSubviews() {
  const QRectF b = bounds();
  QRectF left = m_leftCycleImageView->frame();
  left.moveCenter(QPointF(left.center().x(), b.height() / 2));
  m_leftCycleImageView->setFrame(left);
  QRectF right = m_rightCycleImageView->frame();
  right.moveLeft(b.width() / 2 + kLeftImageX);
  m_rightCycleImageView->setFrame(right);
  ZQBaseTableViewCell::layoutSubviews();
}

}  // namespace zq
