/*
 * Lays out an icon, a title and a wrapped description, and fits the view's height to the
 * description. The constructor places the subviews, and layoutSubviews measures the stored text
 * again through detailHeight, so the height passed in the frame is only a starting value.
 */
#include "social/ui/announcers/ZQAnnounerVerifyItemView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kVerifyItemTextLeft = 40, kVerifyItemTitleHeight = 18, kVerifyItemHeightLimit = 1200;
}  // namespace

ZQAnnounerVerifyItemView::ZQAnnounerVerifyItemView(const QRectF& frame, const QString& title, const ui::Image& icon,
                                                   const QString& detail, QObject* parent)
    : ui::View(parent), m_detail(detail) {
  setFrame(frame);
  const double w = frame.width();
  m_title = new ui::Label;
  m_title->setFrame(QRectF(kVerifyItemTextLeft, 0, 100, kVerifyItemTitleHeight));
  m_title->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_title->setBackgroundColor(style::kClear);
  m_title->setText(title);
  addSubview(m_title);

  m_icon = new ui::ImageView(icon);
  m_icon->setFrame(QRectF(QPointF(10, 14), icon.size()));
  addSubview(m_icon);

  m_detailLabel = new ui::Label;
  // The text loses 60 points of width, 40 on the left and 20 on the right: a 320-wide item wraps
  // at 260.
  m_detailLabel->setFrame(QRectF(kVerifyItemTextLeft, m_title->frame().bottom() + 10, w - 60, detailHeight(detail, w - 60)));
  m_detailLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_detailLabel->setTextColor(style::kTextGrey);
  m_detailLabel->setNumberOfLines(0);
  m_detailLabel->setLineBreakMode(ui::LineBreakMode::CharWrap);
  m_detailLabel->setBackgroundColor(style::kClear);
  m_detailLabel->setText(detail);
  addSubview(m_detailLabel);
}

// Measures with the same font and wrap mode as the label; if either changes in one place only, the
// height no longer fits the lines drawn.
double ZQAnnounerVerifyItemView::detailHeight(const QString& detail, double width) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kCaptionFontSize);
  return ui::TextMetrics::shared()
      .boundingRect(ui::AttributedString(detail, attributes), QSizeF(width, kVerifyItemHeightLimit),
                    ui::LineBreakMode::CharWrap)
      .height();
}

void ZQAnnounerVerifyItemView::layoutSubviews() {
  ui::View::layoutSubviews();
  QRectF f = frame();
  f.setHeight(detailHeight(m_detail, f.width() - 60) + 27);
  // Setting the frame only on a difference lets the passes settle: once the height fits, a further
  // pass changes nothing.
  if (f != frame()) setFrame(f);
}

}  // namespace zq
