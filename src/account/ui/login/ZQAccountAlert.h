#pragma once
// The account forms' message alert: one button "知道了" that only closes it, popped in
// on a new dimmed overlay of the screen's size.
#include <QString>

namespace zq {

void showAccountAlert(const QString& title, const QString& message);

}  // namespace zq
