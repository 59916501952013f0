#include "pay/ui/ZQMyStandingTopView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kMyStandingTopViewTitle(31, 31, 31);
const QColor kMyStandingTopViewFigure(243, 156, 17);
const QColor kMyStandingTopViewDesc(171, 171, 171);
const QColor kMyStandingTopViewLine(229, 228, 234);
}  // namespace

ZQMyStandingTopView::ZQMyStandingTopView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  setFrame(frame);
  setClipsToBounds(true);
  setBackgroundColor(Qt::white);
  auto& metrics = ui::TextMetrics::shared();
  m_line = new ui::View;
  m_line->setBackgroundColor(kMyStandingTopViewLine);
  addSubview(m_line);
  const auto label = [this](const QFont& font, const QColor& color) {
    auto* l = new ui::Label;
    l->setFont(font);
    l->setTextColor(color);
    l->setTextAlignment(ui::TextAlignment::Center);
    addSubview(l);
    return l;
  };
  m_titleLabel = label(metrics.font(15), kMyStandingTopViewTitle);
  m_pointsLabel = label(metrics.font(30), kMyStandingTopViewFigure);
  m_descLabel = label(metrics.font(12), kMyStandingTopViewDesc);
}

// The title stays 18 points below the top; the figure, the description and the line are
// placed again on every pass.
void ZQMyStandingTopView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width();
  m_titleLabel->setFrame(QRectF(0, 18, w, 16));
  m_pointsLabel->setFrame(QRectF(0, m_titleLabel->frame().bottom() + 15, w, 23));
  m_descLabel->setFrame(QRectF(0, m_pointsLabel->frame().bottom() + 14, m_pointsLabel->frame().width(), 13));
  m_line->setFrame(QRectF(0, bounds().height() - 0.5, w, 0.5));
}

}  // namespace zq
