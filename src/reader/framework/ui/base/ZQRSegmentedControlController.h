#pragma once
// A reader screen that switches between full-screen child screens with a segmented
// control in its own bar's title place. Setting the children (once, in the subclass's
// viewDidLoad, each with its segmented-control item) builds the container: every child
// becomes a child controller with the main screen's bounds, the first one shows, and the
// control (segment 0 selected) goes into the bar, 120 points wide on small screens and 150
// on others. A pick of another segment swaps the shown child at once (the transition's
// duration 0); `currentViewController` changes before the delegate hears of it. Setting
// the children again adds a second set and control without removing the first.
#include <QList>
#include <QPointer>

#include "platform/ui/SegmentedControl.h"
#include "platform/ui/WeakDelegate.h"
#include "reader/framework/ui/base/ZQRSegmentedControlViewModel.h"
#include "reader/framework/ui/base/ZQRViewController.h"


namespace zq {

class ZQRSegmentedControlController;

class ZQRSegmentedControlControllerDelegate {
 public:
  virtual ~ZQRSegmentedControlControllerDelegate() = default;
  virtual void segmentedControlControllerDidSelectViewController(ZQRSegmentedControlController* container,
                                                                 ui::ViewController* current) = 0;
};

class ZQRSegmentedControlController : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSegmentedControlController";
  using ZQRViewController::ZQRViewController;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const QList<ui::ViewController*>& viewControllers() const { return m_viewControllers; }
  void setViewControllers(const QList<ui::ViewController*>& viewControllers);
  ui::SegmentedControl* segmentedControl() const { return m_segmentedControl; }
  ui::ViewController* currentViewController() const { return m_currentViewController; }
  ZQRSegmentedControlControllerDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQRSegmentedControlControllerDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

  // Makes the child at `index` the shown one.
  virtual void setSelectViewContollerForIndex(qint64 index);

 protected:
  // Builds the container from `viewControllers`.
  void initializeContainer();

 private:
  QList<ui::ViewController*> m_viewControllers;
  QPointer<ui::SegmentedControl> m_segmentedControl;
  QPointer<ui::ViewController> m_currentViewController;
  ui::WeakDelegate<ZQRSegmentedControlControllerDelegate> m_delegate;
};

}  // namespace zq
