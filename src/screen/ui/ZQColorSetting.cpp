#include "screen/ui/ZQColorSetting.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace zq {

QColor pageBackgroundColor() { return QColor(238, 238, 238); }

void setViewBackgroundColor(ui::ViewController* vc) {
  if (vc) vc->view()->setBackgroundColor(pageBackgroundColor());
}

}  // namespace zq
