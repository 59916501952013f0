#pragma once
// The small pop-up menu of one to three buttons a group officer opens on a member. Its
// pointer hangs down (direction 1, the menu above what it points at) or rises (direction
// 0, below it; the "_up" faces). It shows and closes as every pop-up button bar does (a
// tap outside, the app going to the background, a button reporting its index); it tells
// its delegate first when it closes. Made for one showing: once closed after `show` it
// deletes itself.
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/dialogs/ZQPopoverButtonBar.h"

#include <QStringList>

namespace zq {

class ZQLGMenuView;

class ZQLGMenuViewDelegate {
 public:
  virtual ~ZQLGMenuViewDelegate() = default;
  virtual void menuViewDidDismiss(ZQLGMenuView*) {}
};

class ZQLGMenuView : public ZQPopoverButtonBar {
 public:
  // `items` holds 1 to 3 titles (an empty list shows no button).
  ZQLGMenuView(const QRectF& frame, const QStringList& items, qint64 direction, Click clickComplete,
               QObject* parent = nullptr);

  qint64 direction() const { return m_direction; }
  const QStringList& items() const { return m_items; }
  void setItems(const QStringList& items) { m_items = items; }
  ZQLGMenuViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQLGMenuViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  // Null where the layout has no such button: three items use all three, two the left and
  // the right, one the middle.
  ui::Button* leftButton() const { return m_leftButton; }
  ui::Button* middleButton() const { return m_middleButton; }
  ui::Button* rightButton() const { return m_rightButton; }

 protected:
  void barWillDismiss() override;

 private:
  void setupButtons();
  void adjustButtonTitleAndBackgroundImage();

  qint64 m_direction = 0;
  QStringList m_items;
  ui::WeakDelegate<ZQLGMenuViewDelegate> m_delegate;
  ui::Button* m_leftButton = nullptr;
  ui::Button* m_middleButton = nullptr;
  ui::Button* m_rightButton = nullptr;
};

}  // namespace zq
