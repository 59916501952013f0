#pragma once
// A settings-style row: icon, title, arrow, a top hairline (hidden unless asked for) and a
// bottom hairline. As a separator row it keeps only its bottom line.
#include "platform/ui/TableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQMoreItemCell : public ui::TableViewCell {
 public:
  ZQMoreItemCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::ImageView* leftImageView() const { return m_icon; }
  ui::ImageView* rightImageView() const { return m_arrow; }
  ui::Label* settingTitle() const { return m_title; }
  ui::View* topLine1PX() const { return m_topLine; }
  ui::View* bottomLine1PX() const { return m_bottomLine; }

  bool showTopLine() const { return m_showTopLine; }
  // True shows the top line; false leaves it as it is.
  void setShowTopLine(bool show);
  bool showMoreImage() const { return m_showMoreImage; }
  // False hides the arrow and takes it out of the row for good; true does not bring it back.
  void setShowMoreImage(bool show);
  // True makes a plain spacer row: top line, icon, arrow and title go.
  void setSeparatorCell(bool separator);

  void layoutSubviews() override;

 private:
  bool m_showTopLine = false;
  bool m_showMoreImage = true;
  ui::ImageView* m_icon = nullptr;
  ui::ImageView* m_arrow = nullptr;
  ui::Label* m_title = nullptr;
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
