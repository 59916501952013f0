#pragma once
// One item of the cover grid: the cover and, in a 30-point area under it, the title.
// View types: 0 square cover, 1 portrait book cover, 2 circular avatar.
#include "platform/ui/View.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQGroupCellItemModel;

class ZQGroupCellItemView : public ui::View {
  Q_OBJECT
 public:
  explicit ZQGroupCellItemView(QObject* parent = nullptr);

  quint64 type() const { return m_type; }
  void setType(quint64 type);
  const std::shared_ptr<ZQGroupCellItemModel>& itemModel() const { return m_itemModel; }
  void setItemModel(std::shared_ptr<ZQGroupCellItemModel> itemModel);
  const QString& groupTitle() const { return m_groupTitle; }
  void setGroupTitle(const QString& title) { m_groupTitle = title; }

  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::View* labelView() const { return m_labelView; }
  ui::Label* titleLabel() const { return m_titleLabel; }

  void layoutSubviews() override;
  bool isAccessibilityElement() const override { return true; }
  QString accessibilityLabel() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  quint64 m_type = 1;
  std::shared_ptr<ZQGroupCellItemModel> m_itemModel;
  QString m_groupTitle;
  ui::ImageView* m_coverImage = nullptr;
  ui::View* m_labelView = nullptr;
  ui::Label* m_titleLabel = nullptr;
};

}  // namespace zq
