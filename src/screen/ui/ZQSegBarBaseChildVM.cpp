/*
 * Passes a page's appear and disappear notices to its bound screen, if that screen says it
 * responds, and supplies the default screen class.
 */
#include "screen/ui/ZQSegBarBaseChildVM.h"

#include "screen/ui/ZQSegBarBaseChildVC.h"

namespace zq {

// Converting to the delegate interface needs the full screen class, hence its header; a destroyed
// screen reads as null.
ZQSegBarBaseChildVMDelegate* ZQSegBarBaseChildVM::delegate() const { return m_delegate.data(); }

void ZQSegBarBaseChildVM::setDelegate(ZQSegBarBaseChildVC* screen) { m_delegate = screen; }

ZQSegBarPageScreenClass ZQSegBarBaseChildVM::baseViewControllerClass() {
  return {QStringLiteral("ZQSegBarBaseChildVC"), [] { return new ZQSegBarBaseChildVC; }};
}

ZQSegBarPageScreenClass ZQSegBarBaseChildVM::viewControllerClass() const { return baseViewControllerClass(); }

void ZQSegBarBaseChildVM::childVMDidAppear() {
  ZQSegBarBaseChildVMDelegate* d = delegate();
  if (d && d->respondsToDidAppearChildVM()) d->didAppearChildVM(this);
}

void ZQSegBarBaseChildVM::childVMDidDisappear() {
  ZQSegBarBaseChildVMDelegate* d = delegate();
  if (d && d->respondsToDidDisappearChildVM()) d->didDisappearChildVM(this);
}

}  // namespace zq
