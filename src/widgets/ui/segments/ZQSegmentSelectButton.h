#pragma once
// A pill-shaped item of the page picker: a view holding one button that fills it (placed
// in the item's layout pass, not by constraints, which the grid would read as its own). The
// title and the selected state go to the inner button, and so do action targets (the
// sender of its actions is the inner button).
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace zq {

class ZQSegmentSelectButton : public ui::View {
 public:
  explicit ZQSegmentSelectButton(QObject* parent = nullptr);
  explicit ZQSegmentSelectButton(const QRectF& frame, QObject* parent = nullptr);

  ui::Button* button() const { return m_button; }
  bool isSelected() const { return m_button->isSelected(); }
  void setSelected(bool selected) { m_button->setSelected(selected); }
  QString title() const { return m_button->titleForState(ui::StateNormal); }
  void setTitle(const QString& title) { m_button->setTitle(title, ui::StateNormal); }
  int addTarget(QObject* owner, ui::ControlEvents events, ui::Control::Action action) {
    return m_button->addTarget(owner, events, std::move(action));
  }

  void layoutSubviews() override;

 private:
  void build();
  ui::Button* m_button = nullptr;
};

}  // namespace zq
