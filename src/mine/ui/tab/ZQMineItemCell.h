#pragma once
// An item row of the account lists: an icon at the left, the title as wide as its text, a
// right-aligned description after it that keeps 33 points free at the right edge, where
// the arrow sits, a "new" badge 10 after the title (hidden until a caller shows it) and a
// bottom hairline under the title, or from x 0 with the whole bottom line.
#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QFont>

namespace zq {

namespace ui {
class Image;
class ImageView;
class Label;
}  // namespace ui

class ZQBadge;

class ZQMineItemCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kIconLeft = 13;
  ZQMineItemCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::Label* settingTitle() const { return m_title; }
  ui::Label* descLabel() const { return m_desc; }
  ui::ImageView* leftImageView() const { return m_icon; }
  ui::ImageView* rightImageView() const { return m_arrow; }
  ZQBadge* itemNewIcon() const { return m_newIcon; }
  ui::View* bottomLine() const { return m_line; }
  bool wholeBottomLine() const { return m_wholeBottomLine; }
  void setWholeBottomLine(bool whole);
  // The description's font and colour as the row makes them (a list that restyles a
  // reused row goes back to these).
  static QFont defaultDescFont();
  static QColor defaultDescColor();

  // The icon takes the image's size, 13 points from the left edge, centred vertically.
  void adjustIconFrameWithImg(const ui::Image& image);
  void setShowLine(bool show);

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::Label* m_desc = nullptr;
  ui::ImageView* m_icon = nullptr;
  ui::ImageView* m_arrow = nullptr;
  ZQBadge* m_newIcon = nullptr;
  ui::View* m_line = nullptr;
  bool m_wholeBottomLine = false;
};

}  // namespace zq
