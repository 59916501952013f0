#pragma once
// An item row of the account lists: an icon at the left, a title, a description at the
// right and a bottom separator.
#include "platform/ui/TableViewCell.h"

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
  ui::View* bottomLine() const { return m_line; }
  // The small mark after the title: "new", or a count; hidden at creation.
  ZQBadge* itemNewIcon() const { return m_newIcon; }
  // The subtitle's font and colour as the cell makes them.
  static QFont defaultDescFont();
  static QColor defaultDescColor();

  // The icon takes the image's size, 13 points from the left edge, centred vertically.
  void adjustIconFrameWithImg(const ui::Image& image);
  void setShowLine(bool show);
  // The line across the whole width, or inset under the title (the default).
  void setWholeBottomLine(bool whole);

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::Label* m_desc = nullptr;
  ui::ImageView* m_icon = nullptr;
  ui::View* m_line = nullptr;
  ZQBadge* m_newIcon = nullptr;
  bool m_wholeLine = false;
  QSizeF m_iconSize;
};

}  // namespace zq
