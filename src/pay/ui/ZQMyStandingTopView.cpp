/*
 * Stacks three centred labels from the top of a white view and pins a hairline to its bottom edge.
 * The constructor creates the subviews without frames, and the layout pass derives each label's
 * position from the one above. Only the line depends on the view's height, so when the view
 * shrinks the labels stay put and are clipped.
 */
#include "pay/ui/ZQMyStandingTopView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

ZQMyStandingTopView::ZQMyStandingTopView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  setFrame(frame);
  setClipsToBounds(true);
  setBackgroundColor(style::kWhite);
  auto& metrics = ui::TextMetrics::shared();
  m_line = new ui::View;
  m_line->setBackgroundColor(style::kHairline);
  addSubview(m_line);
  // Creates a centred label and adds it to the view at once, so the order of the calls below is
  // also the stacking order, above the line.
  const auto label = [this](const QFont& font, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(font);
    l->setTextColor(color);
    l->setTextAlignment(ui::TextAlignment::Center);
    addSubview(l);
    return l;
  };
  m_titleLabel = label(metrics.font(style::kBodyFontSize), style::kTextBlack);
  m_pointsLabel = label(metrics.font(style::kDisplayFontSize), style::kOrange);
  m_descLabel = label(metrics.font(style::kCaptionFontSize), style::kTextLightGrey);
}

// The title stays 18 points below the top; the figure, the description and the line are
// placed again on every pass.
void ZQMyStandingTopView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width();
  m_titleLabel->setFrame(QRectF(0, 18, w, 16));
  m_pointsLabel->setFrame(QRectF(0, m_titleLabel->frame().bottom() + 15, w, 23));
  // Placed from the figure's frame, which must therefore be set first: title 18 to 34, figure 49
  // to 72, description 86 to 99.
  m_descLabel->setFrame(QRectF(0, m_pointsLabel->frame().bottom() + 14, m_pointsLabel->frame().width(), 13));
  m_line->setFrame(QRectF(0, bounds().height() - 0.5, w, 0.5));
}

}  // namespace zq
