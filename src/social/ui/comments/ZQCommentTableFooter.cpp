/*
 * Lays out a message line and a spinner in a white strip whose height follows the type its host
 * passes. The constructor fixes their horizontal places from the frame it is given;
 * changeFooterDisplayWithType stores the type, resizes the strip and forces a layout pass, in
 * which layoutSubviews centres the spinner on the new height.
 */
#include "social/ui/comments/ZQCommentTableFooter.h"

#include <QLoggingCategory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

Q_LOGGING_CATEGORY(lcCommentTableFooter, "zq.social.comments")

namespace zq {

namespace {
constexpr double kCommentFooterMessageTop = 30;
constexpr double kCommentFooterIndicator = 20;
}  // namespace

ZQCommentTableFooter::ZQCommentTableFooter(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setBackgroundColor(style::kWhite);
  const double w = frame.width();
  m_message = new ui::Label;
  m_message->setFrame(QRectF(0, kCommentFooterMessageTop, w, 20));
  m_message->setBackgroundColor(style::kClear);
  m_message->setTextAlignment(ui::TextAlignment::Center);
  m_message->setTextColor(style::kTextLightGrey);
  m_message->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_message->setText(QStringLiteral("正在加载评论"));
  addSubview(m_message);
  m_loadingView = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
  // The left edge is 105 points left of the middle, so x is 55 in a 320-point strip. The top of 0
  // is provisional, as layoutSubviews sets it.
  m_loadingView->setFrame(QRectF(w / 2 - 105, 0, kCommentFooterIndicator, kCommentFooterIndicator));
  addSubview(m_loadingView);
}

ZQCommentTableFooter::~ZQCommentTableFooter() {
  qCDebug(lcCommentTableFooter).noquote() << QStringLiteral("<ZQCommentTableFooter: 0x%1> dealloc").arg(quintptr(this), 0, 16);
}

void ZQCommentTableFooter::changeFooterDisplayWithType(qint64 type) {
  m_type = type;
  double height = kOtherHeight;
  if (type == 0) {
    m_loadingView->stopAnimating();
    m_message->setText(QStringLiteral("还木有人评论，快来抢沙发"));
    height = kEmptyHeight;
  }
  // Only the height changes, so the origin and width stay as the host set them.
  QRectF f = frame();
  f.setHeight(height);
  setFrame(f);
  setNeedsLayout();
  layoutIfNeeded();
}

void ZQCommentTableFooter::layoutSubviews() {
  ui::View::layoutSubviews();
  QRectF indicator = m_loadingView->frame();
  // This gives a top of 23 at a height of 66, and 12 at 44.
  indicator.moveTop((bounds().height() - indicator.height()) / 2);
  m_loadingView->setFrame(indicator);
  if (m_type == 0) {
    QRectF text = m_message->frame();
    text.moveTop(kCommentFooterMessageTop);
    m_message->setFrame(text);
  }
}

}  // namespace zq
