#pragma once
// A list row with a text on the left and a check mark ("check") on the right while
// selected; lists of choices such as the feedback form's problem types use it.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQSelectCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  ZQSelectCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  bool isSelect() const { return m_select; }
  void setSelect(bool on);
  ui::Label* selectTextLabel() const { return m_label; }
  ui::Button* selectButton() const { return m_button; }

 private:
  bool m_select = false;
  ui::Label* m_label = nullptr;
  ui::Button* m_button = nullptr;
};

}  // namespace zq
