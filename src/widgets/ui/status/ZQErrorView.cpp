#include "widgets/ui/status/ZQErrorView.h"

#include "widgets/ui/status/ZQStatusLabel.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

constexpr double kImageWidth = 98, kImageHeight = 122;
constexpr double kButtonWidth = 92, kButtonHeight = 32;
constexpr double kFullHeight = 280;

double screenWidth() { return Device::profile().width; }
double screenHeight() { return Device::profile().height; }

QRectF withHeight(QRectF r, double h) {
  r.setHeight(h);
  return r;
}

}  // namespace

ZQErrorView::ZQErrorView(const QRectF& frame, Bare) : View(frame) {}

ZQErrorView::ZQErrorView(const QRectF& frame, QObject* parent) : View(frame, parent) { layoutFull(true); }

void ZQErrorView::layoutFull(bool withImage) {
  const double w = frame().width();
  double top = 15;
  if (withImage) {
    errorImageView()->setFrame(QRectF((w - kImageWidth) / 2, 0, kImageWidth, kImageHeight));
    addSubview(m_image);
    top = kImageHeight + 15;
  }
  errorMessageLabel()->setFrame(QRectF(0, top, w, 16));
  addSubview(m_message);
  errorDetailLabel()->setFrame(QRectF(20, top + 16 + 15, w - 40, 12));
  addSubview(m_detail);
  reloadButton()->setFrame(QRectF((w - kButtonWidth) / 2, m_detail->frame().bottom() + 15, kButtonWidth, kButtonHeight));
  m_reload->setHidden(true);
  addSubview(m_reload);
}

ZQErrorView* ZQErrorView::initDefaultViewWithFrame(const QRectF& frame) { return new ZQErrorView(frame, Bare{}); }

ZQErrorView* ZQErrorView::initNoImageErrorViewWithFrame(const QRectF& frame) {
  auto* view = new ZQErrorView(frame, Bare{});
  view->layoutFull(false);
  return view;
}

ZQErrorView* ZQErrorView::errorViewWithCenter(const QPointF& c) {
  return new ZQErrorView(QRectF(0, c.y() - 20, 2 * c.x(), kFullHeight));
}

ZQErrorView* ZQErrorView::errorViewWithFrame(const QRectF& r) { return new ZQErrorView(withHeight(r, kFullHeight)); }

ZQErrorView* ZQErrorView::errorNoImageViewWithFrame(const QRectF& r) { return initNoImageErrorViewWithFrame(r); }

ZQErrorView* ZQErrorView::errorViewWithErrorMessage(const QString& message) {
  auto* view = initDefaultViewWithFrame(QRectF(0, 0, screenWidth(), screenHeight()));
  view->addSubview(view->errorMessageLabel());
  if (!message.isEmpty()) view->m_message->setText(message);
  view->setFrame(QRectF(0, 0, screenWidth(), view->m_message->frame().height()));
  return view;
}

ZQErrorView* ZQErrorView::errorViewWithErrorMessage(const QString& message, const QString& detail) {
  auto* view = initDefaultViewWithFrame(QRectF(0, 0, screenWidth(), screenHeight()));
  view->addSubview(view->errorMessageLabel());
  view->addSubview(view->errorDetailLabel());
  if (!message.isEmpty()) view->m_message->setText(message);
  if (!detail.isEmpty()) view->setErrorDetail(detail);
  view->setFrame(QRectF(0, 0, screenWidth(), view->m_detail->frame().bottom()));
  return view;
}

ZQErrorView* ZQErrorView::errorViewWithErrorMessage(const QString& message, const QString& detail,
                                                    const QString& imageName) {
  auto* view = initDefaultViewWithFrame(QRectF(0, 0, screenWidth(), screenHeight()));
  view->addSubview(view->errorImageView());
  view->addSubview(view->errorMessageLabel());
  view->addSubview(view->errorDetailLabel());
  if (!imageName.isEmpty()) view->m_image->setImage(ui::ImageStore::named(imageName));
  if (!message.isEmpty()) view->m_message->setText(message);
  if (!detail.isEmpty()) view->setErrorDetail(detail);
  view->setFrame(QRectF(0, 0, screenWidth(), view->m_detail->frame().bottom()));
  return view;
}

ui::ImageView* ZQErrorView::errorImageView() {
  if (!m_image) {
    m_image = new ui::ImageView(this);
    m_image->setFrame(QRectF((screenWidth() - kImageWidth) / 2, 0, kImageWidth, kImageHeight));
  }
  return m_image;
}

ui::Label* ZQErrorView::errorMessageLabel() {
  if (!m_message) {
    const double y = m_image ? m_image->frame().bottom() + 15 : 0;
    m_message = new ZQStatusLabel(this);
    m_message->setFrame(QRectF(0, y, screenWidth(), 18));
    m_message->setText(QStringLiteral("无可用网络，请检查您的网络"));
    m_message->setTextAlignment(ui::TextAlignment::Center);
    m_message->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
    m_message->setTextColor(style::kTextGrey);
    m_message->setBackgroundColor(style::kClear);
    m_message->setNumberOfLines(1);
  }
  return m_message;
}

ui::Label* ZQErrorView::errorDetailLabel() {
  if (!m_detail) {
    const double y = m_message ? m_message->frame().bottom() + 5 : 0;
    m_detail = new ZQStatusLabel(this);
    m_detail->setFrame(QRectF(20, y, screenWidth() - 40, 14));
    m_detail->setText(QStringLiteral("无法播放在线书籍，可以到下载中收听已下载的书籍"));
    m_detail->setTextAlignment(ui::TextAlignment::Center);
    m_detail->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
    m_detail->setTextColor(style::kTextLightGrey);
    m_detail->setBackgroundColor(style::kClear);
    m_detail->setNumberOfLines(0);
  }
  return m_detail;
}

ui::Button* ZQErrorView::reloadButton() {
  if (!m_reload) {
    double y = 0;
    if (m_detail) y = m_detail->frame().bottom() + 15;
    else if (m_message) y = m_message->frame().bottom() + 15;
    m_reload = new ui::Button(ui::Button::Type::Custom, this);
    m_reload->setFrame(QRectF((screenWidth() - kButtonWidth) / 2, y, kButtonWidth, kButtonHeight));
    m_reload->setTitle(QStringLiteral("重新加载"), ui::StateNormal);
    m_reload->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
    m_reload->setTitleColor(style::kTextGrey, ui::StateNormal);
    m_reload->layer().setCornerRadius(4);
    m_reload->layer().setBorderWidth(1);
    m_reload->layer().setBorderColor(style::kDisabledBorder);
    m_reload->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onButtonTouchUpInSideEvent(); });
  }
  return m_reload;
}

void ZQErrorView::setErrorMessage(const QString& message) { errorMessageLabel()->setText(message); }

void ZQErrorView::setErrorDetail(const QString& detail) {
  ui::Label* label = errorDetailLabel();
  label->setText(detail);
  const double width = ui::TextMetrics::shared().singleLineSize(detail, label->font()).width();
  if (width > label->frame().width()) {
    label->setFrame(withHeight(label->frame(), 30));
    label->setNumberOfLines(0);
  }
}

void ZQErrorView::setErrorMessage(const QString& message, const QString& detail) {
  setErrorMessage(message);
  setErrorDetail(detail);
}

void ZQErrorView::setErrorImage(const QString& imageName, const QString& message, const QString& detail) {
  errorImageView()->setImage(imageName.isEmpty() ? ui::Image() : ui::ImageStore::named(imageName));
  setErrorMessage(message, detail);
}

void ZQErrorView::setButtonTouchEventBlock(std::function<void()> block) {
  reloadButton()->setHidden(false);
  m_eventBlock = std::move(block);
}

void ZQErrorView::setReloadButtonTitie(const QString& title) {
  reloadButton()->setHidden(false);
  m_reload->setTitle(title, ui::StateNormal);
  refreshReloadBtnWidthWithTitle(title);
}

void ZQErrorView::setReloadBtnTitle(const QString& title, std::function<void()> block) {
  addSubview(reloadButton());
  setFrame(withHeight(frame(), frame().height() + m_reload->frame().height() + 15));
  if (!title.isEmpty()) m_reload->setTitle(title, ui::StateNormal);
  refreshReloadBtnWidthWithTitle(title);
  m_eventBlock = std::move(block);
}

void ZQErrorView::refreshReloadBtnWidthWithTitle(const QString& title) {
  if (title.isEmpty()) return;
  const double sw = screenWidth();
  const double w = ui::TextMetrics::shared().singleLineSize(title, ui::TextMetrics::shared().font(style::kSubheadFontSize)).width();
  double width = 90;
  if (w > sw - 60) width = sw - 40;
  else if (w > 70) width = w + 20;
  ui::Button* button = reloadButton();
  QRectF f = button->frame();
  f.setWidth(width);
  button->setFrame(f);
  button->setCenter(QPointF(sw / 2, button->center().y()));
}

void ZQErrorView::onButtonTouchUpInSideEvent() {
  if (m_eventBlock) {
    // The block may replace itself or release this view's owner: run a copy.
    const auto block = m_eventBlock;
    block();
  }
}

}  // namespace zq
