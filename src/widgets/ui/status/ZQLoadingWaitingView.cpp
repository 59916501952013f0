#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
constexpr int kFrameCount = 29;

QString frameName(int i) { return QStringLiteral("loading%1").arg(i, 2, 10, QLatin1Char('0')); }

// Placeholder art for the 29 frames until the real pictures are in the resources.
void registerArt() {
  static const bool done = [] {
    for (int i = 1; i <= kFrameCount; ++i)
      ui::ImageStore::registerPlaceholder(frameName(i), QSizeF(31.8, 25.2), QColor::fromHsv((i * 12) % 360, 90, 220));
    return true;
  }();
  Q_UNUSED(done);
}
}  // namespace

ZQLoadingWaitingView::ZQLoadingWaitingView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  const double w = Device::profile().width, h = frame.height();
  setBackgroundColor(QColor(240, 239, 244));

  m_text = new ui::Label(QStringLiteral("努力加载中..."));
  m_text->setFrame(QRectF(0, 0, w, 13));
  m_text->setCenter(QPointF(w / 2, h / 2));
  m_text->setTextAlignment(ui::TextAlignment::Center);
  m_text->setTextColor(QColor(126, 126, 126));
  m_text->setFont(ui::TextMetrics::shared().font(14));
  addSubview(m_text);

  m_image = new ui::ImageView;
  m_image->setFrame(QRectF(0, 0, 31.8, 25.2));
  m_image->setCenter(QPointF(w / 2, m_text->frame().top() - 15 - 21));
  registerArt();
  QList<ui::Image> frames;
  for (int i = 1; i <= kFrameCount; ++i) frames << ui::ImageStore::named(frameName(i));
  m_image->setImage(ui::ImageStore::named(frameName(1)));
  m_image->setAnimationImages(frames);
  m_image->setAnimationDuration(kFrameCount / 30.0);
  m_image->startAnimating();
  addSubview(m_image);
}

void ZQLoadingWaitingView::setHidden(bool hidden) {
  ui::View::setHidden(hidden);
  if (hidden)
    dismiss();
  else
    showLoadWaiting();
}

void ZQLoadingWaitingView::dismiss() { m_image->stopAnimating(); }

void ZQLoadingWaitingView::showLoadWaiting() { m_image->startAnimating(); }

}  // namespace zq
