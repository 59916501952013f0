#include "pay/ui/ZQMyStandingTopView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kTitle(135, 135, 135);
const QColor kFigure(243, 156, 17);
const QColor kMyStandingTopViewDesc(171, 171, 171);
}  // namespace

ZQMyStandingTopView::ZQMyStandingTopView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  setFrame(frame);
  auto& metrics = ui::TextMetrics::shared();
  const auto label = [this](const QFont& font, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(font);
    l->setTextColor(color);
    l->setTextAlignment(ui::TextAlignment::Center);
    addSubview(l);
    return l;
  };
  m_titleLabel = label(metrics.font(14), kTitle);
  m_pointsLabel = label(metrics.font(32), kFigure);
  m_descLabel = label(metrics.font(12), kMyStandingTopViewDesc);
}

void ZQMyStandingTopView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width();
  m_titleLabel->setFrame(QRectF(0, 14, w, 16));
  m_pointsLabel->setFrame(QRectF(0, 36, w, 38));
  m_descLabel->setFrame(QRectF(0, 80, w, 14));
}

}  // namespace zq
