/*
 * Keeps one shared window around the guide pager and runs its showing and hiding. The pager's
 * enter button calls hideGuideViews, which tells the delegate, animates the window away, hides it
 * and tells the delegate again. The window stays allocated after hiding until
 * releaseSharedInstance deletes it.
 */
#include "app/ui/ZQLaunchGuideWindow.h"

#include "app/ZQTools.h"
#include "app/ui/ZQLaunchGuideVC.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"

#include <QTransform>

namespace zq {

namespace {
QPointer<ZQLaunchGuideWindow>& shared() {
  static QPointer<ZQLaunchGuideWindow> window;
  return window;
}
}  // namespace

ZQLaunchGuideWindow* ZQLaunchGuideWindow::shareInstance() {
  if (!shared()) shared() = new ZQLaunchGuideWindow;
  return shared();
}

// Deleting clears the weak pointer, so the next shareInstance call builds a new window and reads
// the launch state again; with no window this does nothing.
void ZQLaunchGuideWindow::releaseSharedInstance() { delete shared().data(); }

ZQLaunchGuideWindow::ZQLaunchGuideWindow(QObject* parent) : ui::Window(parent) {
  setWindowLevel(ui::kWindowLevelAlert + 1);
  m_guideVC = new ZQLaunchGuideVC(ZQTools::getCurAppLaunchState() == 1 ? 4 : 3, this);
  ui::ViewController::setRootViewController(this, m_guideVC);
}

// Detaches the pager while it still exists, as it is a child object destroyed only after this
// body.
ZQLaunchGuideWindow::~ZQLaunchGuideWindow() { ui::ViewController::setRootViewController(this, nullptr); }

void ZQLaunchGuideWindow::setDelegate(ZQLaunchGuideWindowDelegate* delegate, QObject* owner) {
  m_delegate = delegate;
  m_delegateOwner = owner;
}

void ZQLaunchGuideWindow::showGuideViews() {
  setAlpha(1);
  makeKeyAndVisible();
  setWindowHidden(false);
}

void ZQLaunchGuideWindow::hideGuideViews() {
  if (ZQLaunchGuideWindowDelegate* d = delegate()) d->willHideGuideWindow(this);
  QPointer<ZQLaunchGuideWindow> self(this);
  ui::Animator::animate(
      1.0,
      [this] {
        setAlpha(0);
        setTransform(QTransform::fromScale(2, 2));
      },
      [self](bool) {
        // The window may be deleted during the animation, and then the closing delegate call is
        // skipped.
        if (!self) return;
        // The topmost window left becomes key.
        self->setWindowHidden(true);
        if (ZQLaunchGuideWindowDelegate* d = self->delegate()) d->didHideGuideWindow(self);
      });
}

}  // namespace zq
