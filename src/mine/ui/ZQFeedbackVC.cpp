#include "mine/ui/ZQFeedbackVC.h"

#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "tracking/ZQTrackableViewController.h"

namespace zq {

ZQFeedbackVC::ZQFeedbackVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQFeedbackVC::setTrackingParams(const QVariant& params) { pageTrackingState(this).trackingParams = params; }

QVariant ZQFeedbackVC::trackingParams() { return pageTrackingState(this).trackingParams; }

void ZQFeedbackVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  m_textView = new ui::TextView;
  m_textView->setFrame(QRectF(12, 84, view()->bounds().width() - 24, 160));
  m_textView->setFont(ui::TextMetrics::shared().font(14));
  m_textView->setBackgroundColor(Qt::white);
  view()->addSubview(m_textView);
}

}  // namespace zq
