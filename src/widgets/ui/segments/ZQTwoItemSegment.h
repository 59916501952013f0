#pragma once
// A few 90-point items spread across the width with equal gaps, an invisible button over
// each, and a marker that slides under the chosen item. The highlight follows the marker
// once it has arrived.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QList>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQSegementItem;

class ZQTwoItemSegmentDelegate {
 public:
  virtual ~ZQTwoItemSegmentDelegate() = default;
  virtual void segementSelectedIndexDidChange(int index) = 0;
};

class ZQTwoItemSegment : public ui::View {
 public:
  static constexpr double kItemWidth = 90;
  static constexpr double kMoveDuration = 0.25;

  // Item 0 is selected; marker and highlight follow at the first layout pass.
  ZQTwoItemSegment(const QRectF& frame, const QList<ZQSegementItem*>& items, ui::View* selectView,
                   QObject* parent = nullptr);

  // Selects item `index` and moves the marker under it (over 0.25 s when animated); the
  // highlight changes when the marker arrives. An index outside the items is stored only.
  void selectedIndex(int index, bool animated);
  // Highlights item `index` and no other.
  void changeItemHighlightAtIndex(int index);

  const QList<ZQSegementItem*>& items() const { return m_items; }
  const QList<ui::Button*>& buttons() const { return m_buttons; }
  ui::View* selectView() const { return m_selectView; }
  void setSelectView(ui::View* view);
  int selectIndex() const { return m_selectIndex; }
  ZQTwoItemSegmentDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQTwoItemSegmentDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void layoutSubviews() override;

 private:
  void onButtonTapped(ui::Button* button);

  QList<ZQSegementItem*> m_items;
  QList<ui::Button*> m_buttons;
  ui::View* m_selectView = nullptr;
  int m_selectIndex = 0;
  int m_moves = 0;  // marker slides in flight
  ui::WeakDelegate<ZQTwoItemSegmentDelegate> m_delegate;
};

}  // namespace zq
