#include "widgets/ui/status/ZQRLoadingView.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQStatusArt.h"

namespace zq {

namespace {
constexpr double kZQRLoadingTextSize = style::kSubheadFontSize;
constexpr double kZQRLoadingAnimationToText = 10;
}  // namespace

ZQRLoadingView::ZQRLoadingView(QObject* parent) : ui::View(QRectF(0, 0, 0, kHeight), parent) {
  m_loadingAnimation = new ui::ImageView;
  const QList<ui::Image> frames = loadLoadingImages();
  if (!frames.isEmpty()) m_loadingAnimation->setImage(frames.first());
  m_loadingAnimation->setAnimationImages(frames);
  m_loadingAnimation->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_loadingAnimation);

  m_messageLabel = new ui::Label;
  m_messageLabel->setText(QStringLiteral("努力加载中..."));
  m_messageLabel->setFont(ui::TextMetrics::shared().font(kZQRLoadingTextSize));
  m_messageLabel->setTextColor(style::kLoadingText);
  m_messageLabel->setBackgroundColor(style::kClear);
  m_messageLabel->setTextAlignment(ui::TextAlignment::Center);
  m_messageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_messageLabel);

  m_loadingAnimation->widthAnchor().constraintEqualToConstant(kAnimationSide)->setActive(true);
  m_loadingAnimation->heightAnchor().constraintEqualToConstant(kAnimationSide)->setActive(true);
  m_loadingAnimation->centerXAnchor().constraintEqualTo(centerXAnchor())->setActive(true);
  m_messageLabel->leftAnchor().constraintEqualTo(leftAnchor())->setActive(true);
  m_messageLabel->rightAnchor().constraintEqualTo(rightAnchor())->setActive(true);
  auto labelBottom = m_messageLabel->bottomAnchor().constraintEqualTo(bottomAnchor());
  labelBottom->setPriority(ui::LayoutPriority::DefaultHigh);
  labelBottom->setActive(true);

  m_bottomToLabel = m_loadingAnimation->bottomAnchor().constraintEqualTo(m_messageLabel->topAnchor(),
                                                                        -kZQRLoadingAnimationToText);
  m_bottomToLabel->setActive(true);
  m_centerToSuper = m_loadingAnimation->centerYAnchor().constraintEqualTo(centerYAnchor());
  m_labelHeight = m_messageLabel->heightAnchor().constraintEqualToConstant(0);
  setNeedsUpdateConstraints();
}

ZQRLoadingView* ZQRLoadingView::loadingViewAtCenterInView(ui::View* host) {
  return loadingViewAtCenterInView(host, QString());
}

ZQRLoadingView* ZQRLoadingView::loadingViewAtCenterInView(ui::View* host, const QString& title) {
  return loadingViewAtCenterInView(host, title, 0);
}

ZQRLoadingView* ZQRLoadingView::loadingViewAtCenterInView(ui::View* host, const QString& title, double margin) {
  if (!host) return nullptr;
  auto* view = new ZQRLoadingView;
  view->m_centerTopMargin = margin;
  view->placeInHost(host);
  view->m_messageLabel->setText(title);
  view->setStyle(title.isEmpty() ? 0 : 1);
  return view;
}

void ZQRLoadingView::placeInHost(ui::View* host) {
  host->addSubview(this);
  setTranslatesAutoresizingMaskIntoConstraints(false);
  centerXAnchor().constraintEqualTo(host->centerXAnchor())->setActive(true);
  widthAnchor().constraintEqualTo(host->widthAnchor())->setActive(true);
  heightAnchor().constraintEqualToConstant(kHeight)->setActive(true);
  m_hostCenterY = centerYAnchor().constraintEqualTo(host->centerYAnchor(), m_centerTopMargin);
  m_hostCenterY->setActive(true);
}

QList<ui::Image> ZQRLoadingView::loadLoadingImages() { return statusFrames(QStringLiteral("loading%1"), 1, kFrameCount, 2); }

QString ZQRLoadingView::title() const { return m_messageLabel->text(); }

void ZQRLoadingView::setTitle(const QString& title) { m_messageLabel->setText(title); }

void ZQRLoadingView::setStyle(qint64 style) {
  m_style = style;
  setNeedsUpdateConstraints();
  setNeedsLayout();
}

void ZQRLoadingView::setCenterTopMargin(double margin) {
  m_centerTopMargin = margin;
  ui::View* host = superview();
  if (!host) return;
  if (m_hostCenterY && m_hostCenterY->secondItem() == host) {
    m_hostCenterY->setConstant(margin);
  } else {
    if (m_hostCenterY) m_hostCenterY->setActive(false);
    m_hostCenterY = centerYAnchor().constraintEqualTo(host->centerYAnchor(), margin);
    m_hostCenterY->setActive(true);
  }
  host->setNeedsLayout();
}

void ZQRLoadingView::changePriorityBaseStyle() {
  if (m_style != 0) {
    m_labelHeight->setActive(false);
    m_centerToSuper->setActive(false);
    m_bottomToLabel->setActive(true);
  } else {
    m_bottomToLabel->setActive(false);
    m_labelHeight->setActive(true);
    m_centerToSuper->setActive(true);
  }
}

void ZQRLoadingView::updateConstraints() { changePriorityBaseStyle(); }

void ZQRLoadingView::show() {
  setHidden(false);
  m_loadingAnimation->startAnimating();
}

void ZQRLoadingView::dismiss() {
  m_loadingAnimation->stopAnimating();
  setHidden(true);
}

}  // namespace zq
