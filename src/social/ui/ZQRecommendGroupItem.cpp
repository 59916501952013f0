/*
 * Stacks a cover over a title strip of fixed height, so the cover gets whatever height is left.
 * The constructor sets the frame first, creates both children and lays them out at once. Each
 * layout pass ends in sizeTitleToFit, which a host can also call alone after changing the title's
 * text.
 */
#include "social/ui/ZQRecommendGroupItem.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kRecommendGroupItemTitleColor(51, 51, 51);
constexpr double kTitleTop = 5;
}  // namespace

ZQRecommendGroupItem::ZQRecommendGroupItem(const QRectF& frame, qint64 type, QObject* parent)
    : ui::View(parent), m_type(type) {
  setFrame(frame);
  setBackgroundColor(Qt::transparent);
  m_cover = new ui::ImageView;
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_cover->setClipsToBounds(true);
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(12));
  m_title->setTextColor(kRecommendGroupItemTitleColor);
  m_title->setNumberOfLines(2);
  m_title->setBackgroundColor(Qt::transparent);
  addSubview(m_cover);
  addSubview(m_title);
  layoutSubviews();
}

void ZQRecommendGroupItem::sizeTitleToFit() {
  const double w = frame().width();
  const double coverH = std::max(0.0, frame().height() - kTitleHeight);
  // The label first gets the whole strip, then shrinks to the measured text. A tile 100 high has a
  // 53 high cover and a title at 58, at most 42 high.
  m_title->setFrame(QRectF(0, coverH + kTitleTop, w, kTitleHeight - kTitleTop));
  const QSizeF fit = m_title->sizeThatFits(QSizeF(w, kTitleHeight - kTitleTop));
  m_title->setFrame(QRectF(0, coverH + kTitleTop, w, std::min(fit.height(), kTitleHeight - kTitleTop)));
}

void ZQRecommendGroupItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = frame().width();
  const double coverH = std::max(0.0, frame().height() - kTitleHeight);
  m_cover->setFrame(QRectF(0, 0, w, coverH));
  sizeTitleToFit();
}

}  // namespace zq
