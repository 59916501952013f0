#pragma once
// Page and segment tracking hooks. The view layer calls these entry points from its
// controller appearance handlers (after running the controller's own handler) and from the
// selection setters of the three segment views, so every screen with a mark is recorded
// without code in the screens.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zq {

// Tags reserved for the three segment views inside a screen's view.
inline constexpr int kSegementTag = 10110;        // ZQSegement: selectedIndex
inline constexpr int kSegmentBarTag = 10111;      // ZQSegmentBar: selectIndex
inline constexpr int kScrollSegmentViewTag = 10112;  // ZQScrollSegmentView: selectedIndex

// The values kept per view controller.
struct ZQPageTrackingState {
  QVariant trackingParams;  // parameters of this page's records; none by default
  bool isCalledDidAppear = false;
  bool isCalledDidDisappear = false;
};

// A segment view as the hooks see it.
class ZQTrackableSegment {
 public:
  virtual ~ZQTrackableSegment() = default;
  // Sets the selection to its current value through the hooked setter, so the shown
  // segment is recorded again.
  virtual void reselectCurrentIndex() = 0;
};

// A view controller as the hooks see it.
class ZQTrackablePage {
 public:
  virtual ~ZQTrackablePage() = default;
  // The exact runtime class name.
  virtual QString trackClassName() const = 0;
  virtual bool isNavigationController() const { return false; }
  virtual ZQPageTrackingState& trackingState() = 0;
  virtual QList<ZQTrackablePage*> trackChildViewControllers() const { return {}; }
  // The view carrying `tag` in this controller's view (itself or any view below), or null.
  virtual ZQTrackableSegment* trackSegmentViewWithTag(int /*tag*/) { return nullptr; }
};

// Screens whose segment views are not re-recorded when they come back into view.
const QStringList& ignoreTrackVCs();

// After the controller's did-appear handler: the page record, then (only after a
// disappearance) the segment re-record.
void track_viewDidAppear(ZQTrackablePage& page);
// After the controller's did-disappear handler.
void track_viewDidDisappear(ZQTrackablePage& page);

// After the selection setter of a ZQSegement or ZQScrollSegmentView; `owner` is the
// controller that owns the view (null: nothing is recorded).
void track_setSelectedIndex(ZQTrackablePage* owner, int index);

// One child model of a segment-bar controller.
struct ZQSegmentBarChild {
  QString viewModelClass;       // e.g. "ZQSubCategoryChildVM"
  QString viewControllerClass;  // the child page's class name
  QVariant categoryId;          // `cId` of the model's category (curCategory for radio)
  bool hasCategory = true;      // false when the model's category is not a ZQCategory
};
// After the selection setter of a ZQSegmentBar. `isSegmentBarVC` tells whether the owner
// is a ZQSegmentBarVC; `children` are its view model's child models.
void track_setSelectIndex(ZQTrackablePage* owner, bool isSegmentBarVC, const QVector<ZQSegmentBarChild>& children,
                          int index);

}  // namespace zq
