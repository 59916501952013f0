#include "pay/ui/ZQVipIndicateView.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"

#include <QPointer>

namespace zq {

namespace {
const QColor kDim(0, 0, 0, 153);
const QSizeF kGuideSize(140, 60);
}  // namespace

ZQVipIndicateView::ZQVipIndicateView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setBackgroundColor(kDim);
  m_guideImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("vip_indicate_guide")));
  m_guideImage->setFrame(QRectF(QPointF(frame.width() - kGuideSize.width() - 10, 70), kGuideSize));
  addSubview(m_guideImage);
}

void ZQVipIndicateView::updateUIforPosition(const QPointF& position) {
  m_guideImage->setFrame(QRectF(position, m_guideImage->frame().size()));
}

void ZQVipIndicateView::touchesBegan(const ui::TouchSet&, ui::TouchEvent*) {
  if (m_touchBlock) m_touchBlock();
  removeFromSuperview();
  deleteLater();
}

}  // namespace zq
