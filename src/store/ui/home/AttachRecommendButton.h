#pragma once
// One link of the attached-recommendation row: a text, with a circular icon in front
// (style 1) or an arrow after it (style 2), centred as one group.
#include "platform/ui/View.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQEntity;

class AttachRecommendButton : public ui::View {
 public:
  enum Style : qint64 { kStyleText = 0, kStyleIcon = 1, kStyleArrow = 2 };

  explicit AttachRecommendButton(const QRectF& frame, QObject* parent = nullptr);

  void setButtonDataSource(std::shared_ptr<ZQEntity> entity, qint64 style);
  qint64 curStyle() const { return m_curStyle; }
  const std::shared_ptr<ZQEntity>& entity() const { return m_entity; }
  ui::ImageView* leftIV() const { return m_leftIV; }
  ui::ImageView* rightIV() const { return m_rightIV; }
  ui::Label* titleL() const { return m_titleL; }

  void layoutSubviews() override;
  bool isAccessibilityElement() const override { return true; }
  QString accessibilityLabel() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  qint64 m_curStyle = kStyleText;
  std::shared_ptr<ZQEntity> m_entity;
  ui::ImageView* m_leftIV = nullptr;
  ui::ImageView* m_rightIV = nullptr;
  ui::Label* m_titleL = nullptr;
};

}  // namespace zq
