#pragma once
// A view made round: corner radius half its current width, a white border, clipping.
namespace zq::ui {
class View;
}

namespace zq {

void zqr_circleImageViewWithBorderWidth(ui::View* view, double borderWidth);

}  // namespace zq
