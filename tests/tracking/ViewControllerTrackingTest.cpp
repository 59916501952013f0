// The controller adapter and the appearance hooks: real view-layer controllers, appearing
// and disappearing, recorded through the page tracking.
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "TrackTestSupport.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tracking/ZQTrackableViewController.h"

namespace zq::test::screens {

// Screens named as the mark tables know them; the adapter drops the namespace.
class ZQSubCategoryVC : public ui::ViewController {
  Q_OBJECT
};
class ZQCollectionVC : public ui::ViewController {
  Q_OBJECT
};
class ZQCollectionBookVC : public ui::ViewController {
  Q_OBJECT
};
class ZQCollectionProgrammeVC : public ui::ViewController {
  Q_OBJECT
};

// A segment view that reports its selection as the real ones do.
class FakeSegment : public ui::View, public ZQTrackableSegment {
  Q_OBJECT
 public:
  void setSelectedIndex(int index) {
    selected = index;
    trackSegmentViewSelection(this, index);
  }
  void reselectCurrentIndex() override {
    ++reselections;
    setSelectedIndex(selected);
  }
  int selected = 0;
  int reselections = 0;
};

}  // namespace zq::test::screens

namespace zq::test {
namespace {

using namespace screens;

class ViewControllerTracking : public TrackTest {
 protected:
  QStringList recorded() const {
    QStringList marks;
    const QString text = tracker().originalTrackString();
    if (text.isEmpty()) return marks;
    for (const QString& record : text.split(';')) {
      const QStringList f = record.split('|');
      marks << f[0] + (f[2].isEmpty() ? QString() : "[" + f[2] + "]");
    }
    return marks;
  }
  static void appear(ui::ViewController* vc) { vc->sendAppearance(ui::AppearanceEvent::DidAppear, false); }
  static void disappear(ui::ViewController* vc) { vc->sendAppearance(ui::AppearanceEvent::DidDisappear, false); }
};

TEST_F(ViewControllerTracking, AdapterPresentsTheController) {
  ZQCollectionVC parent;
  auto* book = new ZQCollectionBookVC;
  parent.addChildViewController(book);
  ui::NavigationController navigation(new ZQSubCategoryVC);

  ZQTrackableViewController page(&parent);
  EXPECT_EQ(page.trackClassName(), "ZQCollectionVC");
  EXPECT_FALSE(page.isNavigationController());
  EXPECT_TRUE(ZQTrackableViewController(&navigation).isNavigationController());

  // The state lives with the controller: another adapter sees what the first one set.
  page.trackingState().trackingParams = QVariantList{7};
  EXPECT_EQ(ZQTrackableViewController(&parent).trackingState().trackingParams, QVariant(QVariantList{7}));
  EXPECT_EQ(pageTrackingState(&parent).trackingParams, QVariant(QVariantList{7}));

  const QList<ZQTrackablePage*> children = page.trackChildViewControllers();
  ASSERT_EQ(children.size(), 1);
  EXPECT_EQ(children[0]->trackClassName(), "ZQCollectionBookVC");
  EXPECT_EQ(&children[0]->trackingState(), &pageTrackingState(book));
}

TEST_F(ViewControllerTracking, SegmentViewsAreFoundByTagOnlyInALoadedView) {
  ZQSubCategoryVC screen;
  ZQTrackableViewController page(&screen);
  EXPECT_EQ(page.trackSegmentViewWithTag(kScrollSegmentViewTag), nullptr);
  EXPECT_FALSE(screen.isViewLoaded());  // looking does not load the view

  auto* plain = new ui::View;
  plain->setTag(kSegementTag);  // the tag alone does not make a segment view
  auto* segment = new FakeSegment;
  segment->setTag(kScrollSegmentViewTag);
  auto* holder = new ui::View;
  holder->addSubview(segment);
  screen.view()->addSubview(plain);
  screen.view()->addSubview(holder);
  EXPECT_EQ(page.trackSegmentViewWithTag(kSegementTag), nullptr);
  EXPECT_EQ(page.trackSegmentViewWithTag(kScrollSegmentViewTag), static_cast<ZQTrackableSegment*>(segment));
}

TEST_F(ViewControllerTracking, HooksRecordPagesAndReselectSegmentsOnReturn) {
  auto hooks = std::make_unique<QObject>();
  attachPageTrackingHooks(hooks.get());

  ZQSubCategoryVC screen;
  auto* segment = new FakeSegment;
  segment->setTag(kScrollSegmentViewTag);
  screen.view()->addSubview(segment);

  appear(&screen);
  segment->setSelectedIndex(2);  // no child screens: the screen's own segment mark with the index
  EXPECT_EQ(recorded(), QStringList({"c2", "s1[2]"}));
  EXPECT_EQ(segment->reselections, 0);  // the first appearance does not re-select

  disappear(&screen);
  appear(&screen);
  EXPECT_EQ(segment->reselections, 1);
  EXPECT_EQ(recorded(), QStringList({"c2", "s1[2]", "c2", "s1[2]"}));

  // A navigation controller records nothing itself; its top screen records as it appears.
  tracker().cleanTrack();
  ui::NavigationController navigation(new ZQCollectionVC);
  appear(&navigation);
  EXPECT_EQ(recorded(), QStringList({"g3"}));

  // Once the owner is gone the hooks are gone too.
  tracker().cleanTrack();
  hooks.reset();
  disappear(&screen);
  appear(&screen);
  EXPECT_TRUE(recorded().isEmpty());
  EXPECT_EQ(segment->reselections, 1);
}

TEST_F(ViewControllerTracking, SelectionIsRecordedForTheChildScreenAtTheIndex) {
  ZQCollectionVC parent;
  auto* books = new ZQCollectionBookVC;
  auto* programmes = new ZQCollectionProgrammeVC;
  parent.addChildViewController(books);
  parent.addChildViewController(programmes);
  pageTrackingState(programmes).trackingParams = QVariantList{"p7"};
  auto* segment = new FakeSegment;
  parent.view()->addSubview(segment);

  segment->setSelectedIndex(1);
  segment->setSelectedIndex(0);
  segment->setSelectedIndex(5);  // past the children: the parent's own mark, which it lacks

  // A segment view outside any screen records nothing.
  FakeSegment loose;
  loose.setSelectedIndex(1);
  EXPECT_EQ(recorded(), QStringList({"s11[p7]", "s10"}));
}

}  // namespace
}  // namespace zq::test

#include "ViewControllerTrackingTest.moc"
