#pragma once
// The common page background of the app's screens.
#include <QColor>

namespace zq::ui {
class ViewController;
}

namespace zq {

// #EEEEEE, opaque.
QColor pageBackgroundColor();
void setViewBackgroundColor(ui::ViewController* vc);

}  // namespace zq
