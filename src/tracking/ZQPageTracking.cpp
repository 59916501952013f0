/*
 * Turns screen appearances and segment selections into usage records: a mark is looked up by class
 * name and handed, with parameters, to ZQUserTrackManager. A class without a mark leaves no
 * record. Two flags in the page's ZQPageTrackingState link the hooks: an appearance is handled
 * once until a disappearance resets it, and that disappearance also arms the segment step of the
 * next appearance. The segment step reselects the current segment, which leads back into the
 * selection hooks here.
 */
#include "tracking/ZQPageTracking.h"

#include <QLoggingCategory>
#include "tracking/ZQUserTrackManager.h"

Q_LOGGING_CATEGORY(lcTracking, "zq.tracking")

namespace zq {

const QStringList& ignoreTrackVCs() {
  static const QStringList list{QStringLiteral("ZQMsgMyMessageVC"), QStringLiteral("ZQPersonalCenterVC"),
                                QStringLiteral("ZQNewSearchViewController"), QStringLiteral("ZQAppMainVC"),
                                QStringLiteral("ZQTBViewController")};
  return list;
}

namespace {

void pageStep(ZQTrackablePage& page) {
  ZQPageTrackingState& state = page.trackingState();
  // A repeated did-appear with no disappearance in between must not record the page twice.
  if (state.isCalledDidAppear) return;
  // Set before the checks below, so navigation controllers and pages without a mark count as
  // appeared too.
  state.isCalledDidAppear = true;
  if (page.isNavigationController()) return;
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  const auto mark = tracker.getNormalViewMarkOfUserTrackWithClassName(page.trackClassName());
  if (!mark) return;
  ZQUserTrackManager::updateUserTrackWithViewMark(*mark, state.trackingParams);
  qCDebug(lcTracking).noquote() << QStringLiteral("viewDidAppear in: %1, mark is : %2").arg(page.trackClassName(), *mark);
}

void segmentStep(ZQTrackablePage& page) {
  ZQPageTrackingState& state = page.trackingState();
  // For appear, disappear, appear, the page step runs twice but the rest of this function once: at
  // the first appearance the flag is still false.
  if (!state.isCalledDidDisappear) return;
  // Cleared before the early returns, so one disappearance arms one pass, even on an ignored
  // screen.
  state.isCalledDidDisappear = false;
  if (page.isNavigationController()) return;
  if (ignoreTrackVCs().contains(page.trackClassName())) return;
  // The tags are tried independently: a screen holding two of these views gets both reselected.
  for (int tag : {kSegementTag, kSegmentBarTag, kScrollSegmentViewTag}) {
    if (ZQTrackableSegment* segment = page.trackSegmentViewWithTag(tag)) segment->reselectCurrentIndex();
  }
}

}  // namespace

void track_viewDidAppear(ZQTrackablePage& page) {
  pageStep(page);
  segmentStep(page);
}

void track_viewDidDisappear(ZQTrackablePage& page) {
  ZQPageTrackingState& state = page.trackingState();
  state.isCalledDidAppear = false;
  state.isCalledDidDisappear = true;
}

void track_setSelectedIndex(ZQTrackablePage* owner, int index) {
  if (!owner) return;
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  const QList<ZQTrackablePage*> children = owner->trackChildViewControllers();
  // With three children, index 1 records child 1's mark and that child's own trackingParams. With
  // no children, or with index 5, the code below records the owner's mark and the index as
  // parameter.
  if (!children.isEmpty() && index >= 0 && index < children.size()) {
    ZQTrackablePage* child = children.at(index);
    if (!child) return;
    const auto mark = tracker.getSegmentViewMarkOfUserTrackWithClassName(child->trackClassName());
    // A child without a mark ends the call; the owner's mark is not used in its place.
    if (!mark) return;
    ZQUserTrackManager::updateUserTrackWithViewMark(*mark, child->trackingState().trackingParams);
    qCDebug(lcTracking).noquote() << QStringLiteral("segment curSelectedIndex:%1, mark:%2, viewController %3")
                                         .arg(index).arg(*mark, child->trackClassName());
    return;
  }
  const auto mark = tracker.getSegmentViewMarkOfUserTrackWithClassName(owner->trackClassName());
  if (!mark) return;
  // The index is wrapped in a list because the manager writes parameters from lists and leaves the
  // field empty for a bare number.
  ZQUserTrackManager::updateUserTrackWithViewMark(*mark, QVariantList{index});
  qCDebug(lcTracking).noquote() << QStringLiteral("segment curSelectedIndex:%1, mark:%2 superViewController %3")
                                       .arg(index).arg(*mark, owner->trackClassName());
}

void track_setSelectIndex(ZQTrackablePage* owner, bool isSegmentBarVC, const QVector<ZQSegmentBarChild>& children,
                          int index) {
  if (!owner || !isSegmentBarVC || index < 0 || index >= children.size()) return;
  const ZQSegmentBarChild& child = children.at(index);
  QVariant param;
  bool withParam = true;
  const QString& model = child.viewModelClass;
  if (model == QLatin1String("ZQSubCategoryChildVM")) {
    if (!child.hasCategory) return;
    param = child.categoryId;
  } else if (model == QLatin1String("ZQSubRadioCategoryChildVM") || model == QLatin1String("ZQSubCategoryRecommendVM") ||
             model == QLatin1String("ZQChargeZoneCategoryVM")) {
    param = child.categoryId;
  } else if (model == QLatin1String("ZQChargeZoneRecommendVM")) {
    // This model is recorded by its mark alone, with an empty parameter field.
    withParam = false;
  } else {
    // Other child models are not recorded, even if their controller class has a mark.
    return;
  }
  const auto mark =
      ZQUserTrackManager::shareUserTrackManager().getSegmentViewMarkOfUserTrackWithClassName(child.viewControllerClass);
  if (!mark) return;
  ZQUserTrackManager::updateUserTrackWithViewMark(*mark, withParam ? QVariant(QVariantList{param}) : QVariant());
  qCDebug(lcTracking).noquote() << QStringLiteral("segmentBar curSelectedIndex:%1, mark:%2, viewController %3")
                                       .arg(index).arg(*mark, child.viewControllerClass);
}

}  // namespace zq
