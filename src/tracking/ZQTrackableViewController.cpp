/*
 * Adapts view-layer controllers to the tracking interface and feeds their appearance events and
 * segment selections into the tracking hooks. Adapters are short-lived: one is built on the stack
 * for an event, while the state that must last between events sits in the controller's property
 * bag. If the controller goes away, the adapter answers with empty values and its own spare state.
 */
#include "tracking/ZQTrackableViewController.h"

#include <QMetaObject>

#include "base/ViewFrame.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace zq {

namespace {

constexpr const char* kTrackingStateKey = "zq.pageTrackingState";

}  // namespace

// The controller is dereferenced unchecked, so it must not be null. The returned reference stays
// usable while the bag holds the shared pointer.
ZQPageTrackingState& pageTrackingState(ui::ViewController* controller) {
  ui::PropertyBag& bag = controller->associated();
  // The bag hands out const values; the state sits behind a shared pointer so the hooks can
  // change it in place.
  if (const auto* held = bag.get<std::shared_ptr<ZQPageTrackingState>>(kTrackingStateKey)) return **held;
  auto state = std::make_shared<ZQPageTrackingState>();
  // Taken before the move below, which leaves `state` empty.
  ZQPageTrackingState& ref = *state;
  bag.set(kTrackingStateKey, std::move(state));
  return ref;
}

ZQTrackableViewController::ZQTrackableViewController(ui::ViewController* controller) : m_controller(controller) {}

ZQTrackableViewController::~ZQTrackableViewController() = default;

ui::ViewController* ZQTrackableViewController::controller() const { return m_controller; }

QString ZQTrackableViewController::trackClassName() const {
  if (!m_controller) return {};
  const QString name = QString::fromLatin1(m_controller->metaObject()->className());
  // "zq::ZQBookDetailVC" becomes "ZQBookDetailVC"; a name without "::" is returned whole. Mark
  // lookups and the ignore list compare this short form.
  const int colons = name.lastIndexOf(QLatin1String("::"));
  return colons < 0 ? name : name.mid(colons + 2);
}

bool ZQTrackableViewController::isNavigationController() const {
  return qobject_cast<ui::NavigationController*>(m_controller.data()) != nullptr;
}

ZQPageTrackingState& ZQTrackableViewController::trackingState() {
  return m_controller ? pageTrackingState(m_controller) : m_detached;
}

QList<ZQTrackablePage*> ZQTrackableViewController::trackChildViewControllers() const {
  // Destroys the adapters of the previous call, so pointers from an earlier list must not be kept.
  m_children.clear();
  QList<ZQTrackablePage*> out;
  if (!m_controller) return out;
  for (ui::ViewController* child : m_controller->childViewControllers()) {
    m_children.push_back(std::make_unique<ZQTrackableViewController>(child));
    out.append(m_children.back().get());
  }
  return out;
}

ZQTrackableSegment* ZQTrackableViewController::trackSegmentViewWithTag(int tag) {
  // The loaded check comes first so that tracking does not ask for a view the screen has not
  // loaded yet.
  if (!m_controller || !m_controller->isViewLoaded()) return nullptr;
  ui::View* found = m_controller->view()->viewWithTag(tag);
  // Gives null both when no view has the tag and when the tagged view is not a segment view.
  return dynamic_cast<ZQTrackableSegment*>(found);
}

void attachPageTrackingHooks(QObject* owner) {
  ui::ViewController::addAppearanceHook(owner, [](ui::ViewController* vc, ui::AppearanceEvent event, bool) {
    if (!vc) return;
    if (event == ui::AppearanceEvent::DidAppear) {
      ZQTrackableViewController page(vc);
      track_viewDidAppear(page);
    } else if (event == ui::AppearanceEvent::DidDisappear) {
      ZQTrackableViewController page(vc);
      track_viewDidDisappear(page);
    }
  });
}

void trackSegmentViewSelection(const ui::View* segmentView, int index) {
  auto* owner = qobject_cast<ui::ViewController*>(getContainedViewController(segmentView));
  if (!owner) {
    track_setSelectedIndex(nullptr, index);
    return;
  }
  ZQTrackableViewController page(owner);
  track_setSelectedIndex(&page, index);
}

}  // namespace zq
