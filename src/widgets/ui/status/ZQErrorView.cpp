#include "widgets/ui/status/ZQErrorView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QColor kMessageColor(135, 135, 135);
const QColor kDetailColor(171, 171, 171);
const QColor kBorderColor(184, 184, 184);
constexpr double kFullHeight = 280;
}  // namespace

ZQErrorView::ZQErrorView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  const double w = frame.width();
  const auto& metrics = ui::TextMetrics::shared();
  m_image = new ui::ImageView;
  m_image->setFrame(QRectF((w - 98) / 2, 0, 98, 122));
  addSubview(m_image);

  m_message = new ui::Label(QStringLiteral("无可用网络，请检查您的网络"));
  m_message->setFrame(QRectF(0, m_image->frame().bottom() + 15, w, 16));
  m_message->setTextAlignment(ui::TextAlignment::Center);
  m_message->setFont(metrics.font(16));
  m_message->setTextColor(kMessageColor);
  addSubview(m_message);

  m_detail = new ui::Label(QStringLiteral("无法播放在线书籍，可以到下载中收听已下载的书籍"));
  m_detail->setFrame(QRectF(20, m_message->frame().bottom() + 15, w - 40, 12));
  m_detail->setTextAlignment(ui::TextAlignment::Center);
  m_detail->setFont(metrics.font(12));
  m_detail->setTextColor(kDetailColor);
  m_detail->setNumberOfLines(0);
  addSubview(m_detail);

  m_reload = new ui::Button(ui::Button::Type::Custom);
  m_reload->setFrame(QRectF((w - 92) / 2, m_detail->frame().bottom() + 15, 92, 32));
  m_reload->setTitle(QStringLiteral("重新加载"));
  m_reload->titleLabel()->setFont(metrics.font(14));
  m_reload->setTitleColor(kMessageColor);
  m_reload->layer().setCornerRadius(4);
  m_reload->layer().setBorderWidth(1);
  m_reload->layer().setBorderColor(kBorderColor);
  m_reload->setHidden(true);
  m_reload->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onButtonTouchUpInSideEvent(); });
  addSubview(m_reload);
}

ZQErrorView* ZQErrorView::errorViewWithFrame(const QRectF& frame) {
  return new ZQErrorView(QRectF(frame.x(), frame.y(), frame.width(), kFullHeight));
}

void ZQErrorView::setErrorMessage(const QString& message) { m_message->setText(message); }

void ZQErrorView::setErrorDetail(const QString& detail) { m_detail->setText(detail); }

void ZQErrorView::setErrorMessage(const QString& message, const QString& detail) {
  setErrorMessage(message);
  setErrorDetail(detail);
}

void ZQErrorView::setButtonTouchEventBlock(std::function<void()> block) {
  m_reload->setHidden(false);
  m_eventBlock = std::move(block);
}

void ZQErrorView::setReloadButtonTitie(const QString& title) {
  m_reload->setHidden(false);
  m_reload->setTitle(title);
}

void ZQErrorView::onButtonTouchUpInSideEvent() {
  if (m_eventBlock) m_eventBlock();
}

}  // namespace zq
