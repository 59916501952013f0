#pragma once
// A row with its own hair-line separators: a top and a bottom line, each in a whole-width
// and an indented ("part") variant, that the list shows or hides per row. All four show
// until the list calls one of the line operations.
#include "platform/ui/TableViewCell.h"

namespace zq {

class ZQBaseLineCell : public ui::TableViewCell {
 public:
  static constexpr double kCodeLineLeftMargin = 14;
  // Marks the constructor of a row laid out by an interface file.
  struct FromLayoutResource {};

  // Made in code: part lines inset 14.
  explicit ZQBaseLineCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                          QObject* parent = nullptr);
  // Made from an interface file: part lines from x 0 until a margin is set.
  ZQBaseLineCell(FromLayoutResource, const QString& reuseIdentifier = QString(), QObject* parent = nullptr);

  // Each shows its own line and hides the other three.
  void showTopWholeLine();
  void showTopPartLine();
  void showBottomWholeLine();
  void showBottomPartLine();
  void hideAllLines();
  // Shows the bottom part line (the others stay as they are) with a new inset, which
  // takes effect at the next layout pass.
  void showBottomLineWithLeftMargin(double margin);
  void setLinesColorWithColor(const QColor& color);

  ui::View* topWholeLine() const { return m_topWholeLine; }
  ui::View* topPartLine() const { return m_topPartLine; }
  ui::View* bottomWholeLine() const { return m_bottomWholeLine; }
  ui::View* bottomPartLine() const { return m_bottomPartLine; }
  double lineLeftMargin() const { return m_lineLeftMargin; }
  void setLineLeftMargin(double margin);

  // Places the lines, then the cell's own layout.
  void layoutSubviews() override;

 private:
  void addLines();
  void showOnly(ui::View* line);

  ui::View* m_topWholeLine = nullptr;
  ui::View* m_topPartLine = nullptr;
  ui::View* m_bottomWholeLine = nullptr;
  ui::View* m_bottomPartLine = nullptr;
  double m_lineLeftMargin = 0;
};

}  // namespace zq
