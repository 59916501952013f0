#include "ads/ui/ZQSliderADVC.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace zq {

ZQSliderADVC::ZQSliderADVC(QObject* parent) : ZQBaseVC(parent) {}

ZQSliderADVC::~ZQSliderADVC() { detach(); }

void ZQSliderADVC::addSliderAdControllerToVC(ui::ViewController* host, ui::ViewController* target) {
  if (!host || !target) return;
  detach();
  view()->setHidden(true);
  host->view()->addSubview(view());
  auto* pan = new ui::PanGestureRecognizer(target->view());
  pan->leftEdgeOnly = true;
  QPointer<ZQSliderADVC> self(this);
  pan->addTarget([self](ui::GestureRecognizer* recognizer) {
    if (self && recognizer->state() == ui::GestureState::Began) self->view()->setHidden(false);
  });
  target->view()->addGestureRecognizer(pan);
  m_edgePan = pan;
  m_target = target->view();
}

void ZQSliderADVC::detach() {
  if (m_edgePan && m_target) m_target->removeGestureRecognizer(m_edgePan);
  if (m_edgePan) m_edgePan->deleteLater();
  m_edgePan = nullptr;
  m_target = nullptr;
  if (isViewLoaded()) view()->removeFromSuperview();
}

bool ZQSliderADVC::isPanelShown() { return isViewLoaded() && !view()->isHidden() && view()->superview(); }

}  // namespace zq
