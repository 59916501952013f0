/*
 * Attaches a set of child screens to this controller and shows one at a time. The control gets one
 * segment per child in list order, so a segment index is also an index into m_viewControllers. A
 * change of the control leads to setSelectViewContollerForIndex, which starts a transition when
 * the picked child is not the shown one; the transition's completion records the new child and
 * then tells the delegate.
 */
#include "reader/framework/ui/base/ZQRSegmentedControlController.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRScreenClass.h"
#include "reader/framework/ui/base/MRCSegmentedControlItem.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRSegmentSmallWidth = 120;
constexpr double kZQRSegmentLargeWidth = 150;
constexpr double kZQRSegmentFontSize = style::kHeadlineFontSize;
}  // namespace

void ZQRSegmentedControlController::setViewControllers(const QList<ui::ViewController*>& viewControllers) {
  m_viewControllers = viewControllers;
  initializeContainer();
}

void ZQRSegmentedControlController::initializeContainer() {
  // An empty list builds nothing, since first() below needs at least one child.
  if (m_viewControllers.isEmpty()) return;
  const DeviceProfile& screen = Device::profile();
  for (ui::ViewController* child : std::as_const(m_viewControllers)) {
    child->view()->setFrame(QRectF(0, 0, screen.width, screen.height));
    addChildViewController(child);
  }
  m_currentViewController = m_viewControllers.first();
  view()->addSubview(m_currentViewController->view());
  m_currentViewController->didMoveToParentViewController(this);

  auto* control = new ui::SegmentedControl;
  for (ui::ViewController* child : std::as_const(m_viewControllers)) {
    const QVariant item = segmentedControlItem(child);
    // An item becomes an image segment only if it holds an image and cannot be read as a string.
    // Everything else becomes a title, which is empty when the item has no text form.
    if (item.canConvert<ui::Image>() && !item.canConvert<QString>())
      control->insertSegment(item.value<ui::Image>(), control->numberOfSegments());
    else
      control->insertSegment(item.toString(), control->numberOfSegments());
  }
  m_segmentedControl = control;
  // The change handler is added further down, so this first selection does not reach
  // setSelectViewContollerForIndex.
  control->setSelectedSegmentIndex(0);
  control->layer().setCornerRadius(7);
  control->setClipsToBounds(true);
  control->layer().setBorderColor(style::kWhite);
  control->layer().setBorderWidth(1);
  // The reader's global bar look makes segmented controls white; the view layer has no
  // global look for them, so the container gives its control the tint itself.
  control->setTintColor(style::kWhite);
  if (zqrNavigationItem()) zqrNavigationItem()->setTitleView(control);
  const bool small = zqrScreenClass() == ZQRScreenClass::Small;
  const QSizeF natural = control->intrinsicContentSize();
  control->setFrame(QRectF(control->frame().topLeft(),
                           QSizeF(small ? kZQRSegmentSmallWidth : kZQRSegmentLargeWidth, natural.height())));
  ui::TextAttributes selected;
  selected.font = zqrSystemFont(kZQRSegmentFontSize);
  selected.color = zqrColor48392A();
  control->setTitleTextAttributes(selected, ui::StateSelected);
  ui::TextAttributes normal;
  normal.font = zqrSystemFont(kZQRSegmentFontSize);
  control->setTitleTextAttributes(normal, ui::StateNormal);
  const double v = small ? 2 : 0;
  // With two segments last is 1: segment 0 gets (0, v) and segment 1 gets (-1, v). With one
  // segment last is 0, and the second call is skipped so that it does not replace the offset just
  // set.
  const int last = control->numberOfSegments() - 1;
  control->setContentOffset(QSizeF(0, v), 0);
  if (last > 0) control->setContentOffset(QSizeF(-1, v), last);

  QPointer<ZQRSegmentedControlController> self(this);
  control->addTarget(this, ui::ValueChanged, [self](ui::Control* sender) {
    auto* segments = static_cast<ui::SegmentedControl*>(sender);
    const int index = segments->selectedSegmentIndex();
    // A negative index, meaning that no segment is selected, counts as the first child.
    if (self) self->setSelectViewContollerForIndex(index < 0 ? 0 : index);
  });
}

void ZQRSegmentedControlController::setSelectViewContollerForIndex(qint64 index) {
  if (index < 0 || index >= m_viewControllers.size()) return;
  ui::ViewController* next = m_viewControllers.at(index);
  ui::ViewController* from = m_currentViewController;
  // Picking the shown child again ends here, with no transition and no call to the delegate.
  if (!from || from == next) {
    m_currentViewController = next;
    return;
  }
  QPointer<ZQRSegmentedControlController> self(this);
  QPointer<ui::ViewController> target(next);
  // The completion may run after this method has returned, so both pointers are guarded: if the
  // screen or the target is gone by then, nothing is recorded or reported.
  transition(from, next, 0, nullptr, [self, target](bool) {
    if (!self || !target) return;
    self->m_currentViewController = target;
    if (auto* delegate = self->m_delegate.get()) delegate->segmentedControlControllerDidSelectViewController(self, target);
  });
}

}  // namespace zq
