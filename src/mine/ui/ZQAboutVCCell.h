#pragma once
// A row of the about page: a title at the left, its value right-aligned at the right and
// an optional arrow.
#include "widgets/ui/rows/ZQBaseLineCell.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQAboutVCCell : public ZQBaseLineCell {
  Q_OBJECT
 public:
  ZQAboutVCCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::Label* titleLabel() const { return m_title; }
  ui::Label* subTitleLabel() const { return m_subTitle; }
  ui::ImageView* rightImage() const { return m_rightImage; }
  bool isShowMoreIcon() const { return m_showMoreIcon; }
  // Stores the flag; the arrow hides while it is false.
  void setShowMoreIcon(bool show);
  void setupCellDataWithTitle(const QString& title, const QString& subTitle);

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::Label* m_subTitle = nullptr;
  ui::ImageView* m_rightImage = nullptr;
  bool m_showMoreIcon = false;
};

}  // namespace zq
