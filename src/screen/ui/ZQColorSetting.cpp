/*
 * Looks up the shared style's page background and paints it on a controller's view, doing nothing
 * for a null controller.
 */
#include "screen/ui/ZQColorSetting.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

QColor pageBackgroundColor() { return style::kPageBackground; }

void setViewBackgroundColor(ui::ViewController* vc) {
  if (vc) vc->view()->setBackgroundColor(pageBackgroundColor());
}

}  // namespace zq
