#pragma once
// A 36-high strip with a centred grey title between two hairlines, put under a list as
// its view-more row.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQRecommandViewBottomTitleCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 36;
  explicit ZQRecommandViewBottomTitleCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                          QObject* parent = nullptr);

  void setItemTitle(const QString& title);
  ui::View* topLine() const { return m_topLine; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  // Stretches the title and both lines to the cell's width.
  void layoutSubviews() override;

 private:
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::Label* m_titleLabel = nullptr;
};

}  // namespace zq
