#pragma once
// The slide-in copy of the open-screen ad: a hidden panel in front of a host screen's
// view, dragged in by a pan from the left edge of a target screen's view. Detaching
// removes the panel and its edge gesture.
#include "app/ui/ZQBaseVC.h"

#include <QPointer>

namespace zq {

namespace ui {
class PanGestureRecognizer;
}

class ZQSliderADVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQSliderADVC(QObject* parent = nullptr);
  ~ZQSliderADVC() override;

  // The panel's view goes in front of `host`'s view, hidden; a left-edge pan on
  // `target`'s view shows it.
  void addSliderAdControllerToVC(ui::ViewController* host, ui::ViewController* target);
  void detach();

  ui::PanGestureRecognizer* edgePan() const { return m_edgePan; }
  bool isPanelShown();

 private:
  QPointer<ui::PanGestureRecognizer> m_edgePan;
  QPointer<ui::View> m_target;
};

}  // namespace zq
