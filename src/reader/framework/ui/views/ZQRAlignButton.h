#pragma once
// A button that shows its image over its title: a 36 × 36 icon centred horizontally and
// raised 10 pt above the middle, the title centred below in the 12-pt system font with
// its top at 0.7 of the height. It can show an entity: its name as the title and its cover
// address as the image (meanwhile the app's image of that name).
#include "platform/ui/Button.h"

#include <memory>

namespace zq {

class ZQEntity;

class ZQRAlignButton : public ui::Button {
  Q_OBJECT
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
