#pragma once
// A button that shows its image over its title, and can show an entity (its name as the
// title, its cover address as the image, meanwhile the app's image of that name). The
// content rectangles give a 36 × 36 image and a 12-high title; after the button's own
// layout both keep their sizes and are centred across, the image ceil((H − h) / 2) − 10
// from the top and the title at 0.7 of the height. Title in the 12-point system font.
#include "platform/ui/Button.h"

#include <memory>

namespace zq {

class ZQEntity;

class ZQRAlignButton : public ui::Button {
 public:
  explicit ZQRAlignButton(Type type = Type::Custom, QObject* parent = nullptr);

  const std::shared_ptr<ZQEntity>& entity() const { return m_entity; }
  void setEntity(std::shared_ptr<ZQEntity> entity);

  QRectF imageRectForContentRect(const QRectF& contentRect) const override;
  QRectF titleRectForContentRect(const QRectF& contentRect) const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQEntity> m_entity;
};

}  // namespace zq
