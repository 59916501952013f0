#pragma once
// A row of two picture buttons side by side, sized from the screen width (the discovery
// tab's two activity pictures). The row is laid out like an interface file would: two
// buttons at fixed origins, then updateFrame sizes them.
#include "platform/ui/TableViewCell.h"

#include <QPointer>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQActivityCell : public ui::TableViewCell {
 public:
  static constexpr double kMargin = 9;

  explicit ZQActivityCell(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);

  ui::Button* leftButton() const { return m_leftButton; }
  ui::Button* rightButton() const { return m_rightButton; }

  // Each button (S − 23) / 2 wide and half as high; the left keeps its origin, the right
  // its y, 5 points after the left.
  void updateFrame();
  // The row's height that holds the buttons with the margin below.
  static double rowHeight();

 private:
  QPointer<ui::Button> m_leftButton;
  QPointer<ui::Button> m_rightButton;
};

}  // namespace zq
