#pragma once
// A vertical stack of full-width 44-point buttons with background images: the main
// action buttons of the account forms. A tap reports the button's index to the delegate.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QList>
#include <QStringList>

namespace zq {

namespace ui {
class Button;
}

class ZQLoginButtonsViewDelegate {
 public:
  virtual ~ZQLoginButtonsViewDelegate() = default;
  virtual void loginViewbuttonDidPressedAtIndex(qint64 index) { Q_UNUSED(index); }
};

class ZQLoginButtonsView : public ui::View {
  Q_OBJECT
 public:
  static constexpr int kButtonTagBase = 399;
  static constexpr double kButtonHeight = 44;

  // One button per title; the image lists name each button's normal and highlighted
  // background (a missing name leaves that background empty).
  ZQLoginButtonsView(const QRectF& frame, const QStringList& titles, const QStringList& backImages,
                     const QStringList& highlightedImages, double topMargin, double leftMargin, double buttonSpace,
                     QObject* parent = nullptr);

  const QList<ui::Button*>& buttons() const { return m_buttons; }
  ZQLoginButtonsViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQLoginButtonsViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void onButtonPressed(ui::Button* button);

 private:
  QList<ui::Button*> m_buttons;
  ui::WeakDelegate<ZQLoginButtonsViewDelegate> m_delegate;
};

}  // namespace zq
