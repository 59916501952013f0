/*
 * Shows one link as a text with an optional leading icon or trailing arrow. Setting the data
 * stores the entity and style, decides which image is visible and requests a layout; the layout
 * then measures the text and centres it together with the visible image. Accessibility answers are
 * derived from the same stored entity, so they follow the last data set.
 */
#include "store/ui/home/AttachRecommendButton.h"

#include "base/BlurCover.h"
#include "base/ImageWebCache.h"
#include "models/ZQEntity.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {
constexpr double kTitleFont = style::kSubheadFontSize;
constexpr double kIconSide = 24;
constexpr double kIconY = 8;
constexpr double kArrowSide = 14;
constexpr double kArrowY = 13;
}  // namespace

AttachRecommendButton::AttachRecommendButton(const QRectF& frame, QObject* parent) : View(frame, parent) {
  registerStoreArt();
  setBackgroundColor(style::kClear);
  m_leftIV = new ui::ImageView;
  // Just the vertical places and sizes of the two images last; layoutSubviews recomputes their x
  // from the text width.
  m_leftIV->setFrame(QRectF(0, kIconY, kIconSide, kIconSide));
  imageTransferToCycleWith(m_leftIV, ui::Image());
  m_titleL = new ui::Label;
  m_titleL->setFrame(bounds());
  m_titleL->setBackgroundColor(style::kClear);
  m_titleL->setFont(ui::TextMetrics::shared().font(kTitleFont));
  m_titleL->setTextColor(style::kTextLightGrey);
  m_titleL->setTextAlignment(ui::TextAlignment::Center);
  m_titleL->setNumberOfLines(1);
  m_titleL->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_rightIV = new ui::ImageView(ui::ImageStore::named(QStringLiteral("enter2")));
  m_rightIV->setFrame(QRectF(0, kArrowY, kArrowSide, kArrowSide));
  for (ui::View* v : {static_cast<ui::View*>(m_leftIV), static_cast<ui::View*>(m_titleL),
                      static_cast<ui::View*>(m_rightIV)}) {
    v->setUserInteractionEnabled(true);
    addSubview(v);
  }
}

// The text shown is et_desc, not et_name, so a caller that wants the name must put it in et_desc
// first. A null entity gives an empty title, and a style other than icon or arrow hides both
// images.
void AttachRecommendButton::setButtonDataSource(std::shared_ptr<ZQEntity> entity, qint64 style) {
  m_entity = std::move(entity);
  m_curStyle = style;
  const QString cover = m_entity ? m_entity->et_cover : QString();
  if (style == kStyleIcon) {
    m_rightIV->setHidden(true);
    m_leftIV->setHidden(false);
    zq_setImageWithURLAtViewSize(m_leftIV, cover, ui::ImageStore::named(QStringLiteral("default_head")));
  } else if (style == kStyleArrow) {
    m_rightIV->setHidden(false);
    m_leftIV->setHidden(true);
  } else {
    m_rightIV->setHidden(true);
    m_leftIV->setHidden(true);
  }
  m_titleL->setText(m_entity ? m_entity->et_desc : QString());
  // Needed even if the frame is unchanged, since the group's position depends on the text's width
  // and the style.
  setNeedsLayout();
}

void AttachRecommendButton::layoutSubviews() {
  View::layoutSubviews();
  const double B = bounds().width();
  const double H = bounds().height();
  double t = ui::TextMetrics::shared().singleLineSize(m_titleL->text(), m_titleL->font()).width();
  const double y = m_titleL->frame().y();
  // The 30 pt are the 24 pt icon and a 6 pt gap. At a width of 160 with a 60 pt text the group
  // starts at 35, the text covers 65 to 125, and 35 pt remain on the right. Limiting the text to
  // the width less 50 keeps at least 10 pt on both sides, while the lower bound of 0 stops a very
  // narrow button from giving a negative width.
  if (m_curStyle == kStyleIcon) {
    t = qMax(0.0, qMin(t, B - 50));
    const double x0 = (B - t - 30) / 2;
    m_leftIV->setFrame(QRectF(x0, kIconY, kIconSide, kIconSide));
    m_titleL->setFrame(QRectF(x0 + 30, y, t, H));
  } else if (m_curStyle == kStyleArrow) {
    t = qMax(0.0, qMin(t, B - 44));
    const double x0 = (B - t - 24) / 2;
    m_titleL->setFrame(QRectF(x0, y, t, H));
    m_rightIV->setFrame(QRectF(x0 + t + 10, kArrowY, kArrowSide, kArrowSide));
  } else {
    // Without an image the label takes the full width less 5 pt on both sides, and its own
    // centring places the text.
    m_titleL->setFrame(QRectF(5, y, qMax(0.0, B - 10), H));
  }
}

QString AttachRecommendButton::accessibilityLabel() const {
  return m_entity ? accessibility::entityLabel(*m_entity) : QString();
}

ui::AccessibilityTraits AttachRecommendButton::accessibilityTraits() const {
  // Without an entity the traits are asked for with type 0.
  return accessibility::attachRecommendTraits(m_entity ? m_entity->et_type : 0);
}

}  // namespace zq
