/*
 * Builds a fixed-size busy indicator whose picture sequence runs while it is shown. The
 * constructor creates both subviews and hands their placement to `placeContent`, which runs again
 * when the top margin changes. The factory adds the view to a host but does not start the
 * pictures; `show` does that, and `dismiss` stops them before hiding the view.
 */
#include "reader/framework/ui/views/ZQRLoadingView.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/ui/ZQReaderArt.h"

namespace zq {

namespace {
constexpr int kFrames = 8;
constexpr double kImageSide = 40;

// Pads the number to two digits, so 3 gives `zqr_loading_03`.
QString frameName(int i) { return QStringLiteral("zqr_loading_%1").arg(i, 2, 10, QLatin1Char('0')); }
}  // namespace

ZQRLoadingView::ZQRLoadingView(QObject* parent) : ui::View(QRectF(0, 0, kWidth, kHeight), parent) {
  registerReaderArt();
  m_animation = new ui::ImageView;
  QList<ui::Image> frames;
  for (int i = 1; i <= kFrames; ++i) frames << ui::ImageStore::named(frameName(i));
  // The first frame is also the still picture, for when no animation runs.
  m_animation->setImage(frames.first());
  m_animation->setAnimationImages(frames);
  m_animation->setAnimationDuration(0.8);
  addSubview(m_animation);
  m_message = new ui::Label;
  m_message->setTextAlignment(ui::TextAlignment::Center);
  m_message->setFont(ui::TextMetrics::shared().font(14));
  m_message->setTextColor(QColor(126, 126, 126));
  addSubview(m_message);
  placeContent();
}

ZQRLoadingView* ZQRLoadingView::loadingViewAtCenterInView(ui::View* host, const QString& title) {
  auto* view = new ZQRLoadingView;
  view->setTitle(title);
  // With no host the view is still created and titled, but the caller has to place it and add it.
  if (host) {
    const QRectF b = host->bounds();
    view->setCenter(QPointF(b.x() + b.width() / 2, b.y() + b.height() / 2));
    // All four margins flex, which keeps the view centred when the host changes size.
    view->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleRightMargin |
                              ui::FlexibleTopMargin | ui::FlexibleBottomMargin);
    host->addSubview(view);
  }
  return view;
}

QString ZQRLoadingView::title() const { return m_message->text(); }

void ZQRLoadingView::setTitle(const QString& title) { m_message->setText(title); }

void ZQRLoadingView::setCenterTopMargin(double margin) {
  m_centerTopMargin = margin;
  placeContent();
}

void ZQRLoadingView::placeContent() {
  // With no margin the picture is at x (160 - 40) / 2 = 60, y 10 to 50, and the message at y 62 to
  // 80. The message is placed from the picture's frame, so the picture must be set first.
  m_animation->setFrame(QRectF((kWidth - kImageSide) / 2, 10 + m_centerTopMargin, kImageSide, kImageSide));
  m_message->setFrame(QRectF(0, m_animation->frame().bottom() + 12, kWidth, 18));
}

void ZQRLoadingView::show() {
  setHidden(false);
  m_animation->startAnimating();
}

void ZQRLoadingView::dismiss() {
  m_animation->stopAnimating();
  setHidden(true);
}

}  // namespace zq
