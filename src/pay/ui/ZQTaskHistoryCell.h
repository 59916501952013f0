#pragma once
// One row of the points history: what the points were for (or what was redeemed), the
// time, and the points figure, in a 64-point row.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQTaskHistoryCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 64;
  ZQTaskHistoryCell(Style style, const QString& reuseIdentifier);

  ui::Label* title() const { return m_title; }
  ui::Label* time() const { return m_time; }
  ui::Label* content() const { return m_content; }

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::Label* m_time = nullptr;
  ui::Label* m_content = nullptr;
};

}  // namespace zq
