#pragma once
// The description line of catalogue rows: every ordinary and ideographic space removed,
// then shown with a line spacing of 3 and the last line cut with "…"; an empty result
// clears the label.
#include <QString>

class QColor;

namespace zq {

namespace ui {
class Label;
}

void setCompactDescription(ui::Label* label, QString description, const QColor& color);

}  // namespace zq
