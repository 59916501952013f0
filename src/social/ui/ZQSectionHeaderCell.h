#pragma once
// A section title row: a title at the left and an optional button at the right.
#include "platform/ui/TableView.h"

#include <functional>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQSectionHeaderCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQSectionHeaderCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);

  void setTitle(const QString& title);
  ui::Label* titleLabel() const { return m_title; }
  ui::Button* rightButton() const { return m_button; }
  void setButtonHidden(bool hidden);
  void setButtonTapBlock(std::function<void()> block) { m_tap = std::move(block); }

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::Button* m_button = nullptr;
  std::function<void()> m_tap;
};

}  // namespace zq
