#pragma once
// A category tile: its cover (36 × 36) above its name, 85 × 85 whatever frame is asked.
// The category page uses it for a group's tile and for the grid of single categories.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQCategoryGroupItemView : public ui::View {
 public:
  static constexpr double kSide = 85;
  explicit ZQCategoryGroupItemView(QObject* parent = nullptr);

  ui::ImageView* imageView() const { return m_imageView; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  // Shows the cover (its 72x72 variant, "category_default" until loaded) and the name.
  void setCategory(const QString& cover, const QString& name);

  void layoutSubviews() override;

 private:
  ui::ImageView* m_imageView = nullptr;
  ui::Label* m_titleLabel = nullptr;
};

}  // namespace zq
