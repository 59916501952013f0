#pragma once
// A small bar of buttons that floats over the whole window (the action bars that pop up
// over a comment or a group member). `show` puts a clear catcher as large as the screen on
// the key window and the bar above it; a tap on the catcher or the app entering the
// background closes it. A button tap reports the button's tag to the click block and
// closes the bar; without a block the tap does nothing and the bar stays. Subclasses lay
// out their buttons with `addBarButton` and hear of the closing in `barWillDismiss`.
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQPopoverButtonBar : public ui::View {
 public:
  using Click = std::function<void(qint64 tag)>;

  // `frame` in the key window's coordinates.
  ZQPopoverButtonBar(const QRectF& frame, Click clickComplete, QObject* parent = nullptr);
  ~ZQPopoverButtonBar() override;

  const Click& completeClick() const { return m_completeClick; }
  void setCompleteClick(Click click) { m_completeClick = std::move(click); }
  ui::View* backView() const { return m_backView; }

  void show();
  void dismiss();
  void didClickButton(ui::Button* button);

 protected:
  // A custom button with a white 15-point title and its normal and highlighted faces,
  // added to the bar; its touch-up-inside goes to didClickButton.
  ui::Button* addBarButton(const QString& title, qint64 tag, const QRectF& frame, const QString& normal,
                           const QString& highlighted);
  // Moves a button's title down by `dy` points (up when negative).
  static void shiftTitle(ui::Button* button, double dy);
  // Called first by dismiss.
  virtual void barWillDismiss() {}
  // Once closed after being shown, the bar deletes itself (a one-use bar nobody else holds).
  void setDeletesWhenClosed(bool on) { m_deletesWhenClosed = on; }

 private:
  Click m_completeClick;
  QPointer<ui::View> m_backView;
  bool m_deletesWhenClosed = false;
};

}  // namespace zq
