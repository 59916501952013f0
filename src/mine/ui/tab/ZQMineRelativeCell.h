#pragma once
// The entry row of the mine tab's first section: the entry's icon at the left edge, its
// title, its count at the right (hidden for 0) and a hairline under the row.
#include "platform/ui/TableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct ZQMineRelative;

class ZQMineRelativeCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 50;
  ZQMineRelativeCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::ImageView* mrImgV() const { return m_icon; }
  ui::Label* mrTitleL() const { return m_title; }
  ui::Label* mrCountL() const { return m_count; }
  ui::View* bottomLine() const { return m_line; }

  void refreshCellWithDataSource(const ZQMineRelative& entry);
  // The hairline from x `margin` to the screen's right edge, at the row's bottom.
  void showBottomLineWithLeftMargin(double margin);

  void layoutSubviews() override;

 private:
  ui::ImageView* m_icon = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_count = nullptr;
  ui::View* m_line = nullptr;
  double m_lineMargin = 50;
};

}  // namespace zq
