#pragma once
// A white panel of six squares in two rows of three, each one item's cover and name; a tap
// on a square hands its item (none for a square never filled) to the delegate. The squares
// are laid out from the screen's width.
#include "models/ZQBaseModel.h"
#include "social/ui/dynamics/ZQEntitySquareView.h"

#include <QList>

namespace zq {

class ZQEntityGroupViewDelegate {
 public:
  virtual ~ZQEntityGroupViewDelegate() = default;
  virtual void didTouchEntityViewData(const std::shared_ptr<ZQBaseModel>& item) = 0;
};

class ZQEntityGroupView : public ui::View, public ZQEntitySquareViewDelegate {
 public:
  static constexpr int kSquares = 6;
  // The square in row `row`, column `column`, for a screen `screenWidth` wide.
  static QRectF squareFrame(int row, int column, double screenWidth);

  explicit ZQEntityGroupView(const QRectF& frame, QObject* parent = nullptr);

  void setDelegate(ZQEntityGroupViewDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_delegateOwner = owner;
  }
  // Fills the squares in order; items past the sixth are not shown, squares past the end
  // of a shorter list keep what they showed.
  void setupEmtityGroupViewWithEntitys(const ZQList<ZQBaseModel>& items);
  void didTouchEntityFinish(ZQEntitySquareView* square) override;
  const QList<ZQEntitySquareView*>& squares() const { return m_squares; }

 private:
  ZQEntityGroupViewDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
  QList<ZQEntitySquareView*> m_squares;
};

}  // namespace zq
