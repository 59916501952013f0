#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"
#include "widgets/ui/status/ZQStatusArt.h"
#include "widgets/ui/status/ZQStatusLabel.h"

#include <QPointer>

namespace zq {

namespace {
}  // namespace

ZQLoadingWaitingView::ZQLoadingWaitingView(const QRectF& frame, QObject* parent) : View(frame, parent) {
  const double w = Device::profile().width, h = frame.height();
  setBackgroundColor(style::widgets::kWaitingPanel);

  m_text = new ZQStatusLabel(QStringLiteral("努力加载中..."));
  m_text->setFrame(QRectF(0, 0, w, 13));
  m_text->setCenter(QPointF(w / 2, h / 2));
  m_text->setTextAlignment(ui::TextAlignment::Center);
  m_text->setBackgroundColor(style::kClear);
  m_text->setTextColor(style::kLoadingText);
  m_text->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  addSubview(m_text);

  m_image = new ui::ImageView;
  m_image->setFrame(QRectF(0, 0, 31.8, 25.2));
  m_image->setCenter(QPointF(w / 2, m_text->frame().top() - 15 - 21));
  m_image->setAnimationImages(loadLoadingImages());
  m_image->setImage(ui::ImageStore::named(QStringLiteral("loading01")));
  m_image->startAnimating();
  addSubview(m_image);
}

ZQLoadingWaitingView* ZQLoadingWaitingView::initLGWaitingViewWithFrame(const QRectF& frame) {
  return new ZQLoadingWaitingView(frame);
}

void ZQLoadingWaitingView::setHidden(bool hidden) {
  View::setHidden(hidden);
  if (hidden) dismiss();
  else showLoadWaiting();
}

void ZQLoadingWaitingView::dismiss() { m_image->stopAnimating(); }

void ZQLoadingWaitingView::showLoadWaiting() { m_image->startAnimating(); }

void ZQLoadingWaitingView::runRotateAnimation(bool on) { m_image->layer().setSpeed(on ? 5 : 0); }

QList<ui::Image> ZQLoadingWaitingView::loadLoadingImages() {
  return statusFrames(QStringLiteral("loading%1"), 1, 29, 2);
}

void ZQLoadingWaitingView::showWithMessage(const QString&) {}

ZQLoadingWaitingView* ZQLoadingWaitingView::shareLoadingView() {
  // Main thread only, like every view; made again if a window that held it took it along.
  static QPointer<ZQLoadingWaitingView> shared;
  if (!shared) shared = new ZQLoadingWaitingView(QRectF());
  return shared;
}

void ZQLoadingWaitingView::showInView(ui::View* view) { showInView(view, 0); }

void ZQLoadingWaitingView::showInView(ui::View* view, double topMargin) {
  if (!view) return;
  ZQLoadingWaitingView* shared = shareLoadingView();
  QRectF frame = view->bounds();
  frame.setTop(frame.top() + topMargin);
  shared->setFrame(frame);
  shared->setBackgroundColor(style::widgets::kWaitingPanel);
  view->addSubview(shared);
  view->bringSubviewToFront(shared);
  shared->runRotateAnimation(true);
}

void ZQLoadingWaitingView::dismissShared() {
  ZQLoadingWaitingView* shared = shareLoadingView();
  shared->runRotateAnimation(false);
  shared->removeFromSuperview();
}

void ZQLoadingWaitingView::showInview(ui::View*, const QString&) {}

}  // namespace zq
