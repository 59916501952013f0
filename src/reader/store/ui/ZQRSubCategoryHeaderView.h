#pragma once
// The folded filter header of the sub-category screen: the current choice ("全部·热门")
// with the pull-down arrow 10 points to its right, both centred as one group, and a
// hairline of one physical pixel across the bottom.
#include "platform/ui/View.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQRSubCategoryHeaderView : public ui::View {
 public:
  static constexpr double kTitleArrowSpace = 10;

  explicit ZQRSubCategoryHeaderView(QObject* parent = nullptr);

  ui::View* containerView() const { return m_containerView; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::ImageView* iconImage() const { return m_iconImage; }
  ui::View* bottomLine() const { return m_bottomLine; }
  // Sets the title and centres the group again.
  void setTitle(const QString& title);

  void layoutSubviews() override;

 private:
  ui::View* m_containerView = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::ImageView* m_iconImage = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
