#pragma once
// One square of a panel of items: the item's cover and name, in a white box with a hairline
// border; a tap tells the delegate.
#include "models/ZQBaseModel.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;
class ZQEntitySquareView;

class ZQEntitySquareViewDelegate {
 public:
  virtual ~ZQEntitySquareViewDelegate() = default;
  virtual void didTouchEntityFinish(ZQEntitySquareView* square) = 0;
};

class ZQEntitySquareView : public ui::View {
 public:
  explicit ZQEntitySquareView(const QRectF& frame, QObject* parent = nullptr);

  const std::shared_ptr<ZQBaseModel>& entityData() const { return m_entityData; }
  void setEntityData(std::shared_ptr<ZQBaseModel> item) { m_entityData = std::move(item); }
  void setDelegate(ZQEntitySquareViewDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_delegateOwner = owner;
  }
  // Shows a ZQProgramme's or ZQBook's name and cover.
  void setupEntityData(const std::shared_ptr<ZQBaseModel>& item);
  void tapEntitySquareView();

  ui::ImageView* entityCover() const { return m_entityCover; }
  ui::Label* entityName() const { return m_entityName; }

 private:
  std::shared_ptr<ZQBaseModel> m_entityData;
  ZQEntitySquareViewDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
  ui::ImageView* m_entityCover = nullptr;
  ui::Label* m_entityName = nullptr;
};

}  // namespace zq
