// Page and segment hooks, driven as the view layer drives them when test screens appear,
// disappear and change their segment.
#include <gtest/gtest.h>
#include <map>

#include "TrackTestSupport.h"
#include "tracking/ZQPageTracking.h"

namespace zq::test {
namespace {

class Segment;

// A test screen: a class name, child pages and segment views by tag.
class Screen : public ZQTrackablePage {
 public:
  explicit Screen(QString name, bool navigation = false) : m_name(std::move(name)), m_navigation(navigation) {}
  QString trackClassName() const override { return m_name; }
  bool isNavigationController() const override { return m_navigation; }
  ZQPageTrackingState& trackingState() override { return state; }
  QList<ZQTrackablePage*> trackChildViewControllers() const override { return children; }
  ZQTrackableSegment* trackSegmentViewWithTag(int tag) override {
    const auto it = segments.find(tag);
    return it == segments.end() ? nullptr : it->second;
  }
  void appear() { track_viewDidAppear(*this); }
  void disappear() { track_viewDidDisappear(*this); }

  ZQPageTrackingState state;
  QList<ZQTrackablePage*> children;
  std::map<int, ZQTrackableSegment*> segments;

 private:
  QString m_name;
  bool m_navigation;
};

// A scroll segment view owned by a screen: its setter runs the hook.
class Segment : public ZQTrackableSegment {
 public:
  explicit Segment(Screen* owner) : m_owner(owner) {}
  void setSelectedIndex(int index) {
    m_index = index;
    track_setSelectedIndex(m_owner, index);
  }
  void reselectCurrentIndex() override { setSelectedIndex(m_index); }

 private:
  Screen* m_owner;
  int m_index = 0;
};

class PageTrackingTest : public TrackTest {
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
};

TEST_F(PageTrackingTest, OneRecordPerAppearance) {
  Screen detail("ZQBookDetailVC");
  detail.state.trackingParams = QVariantList{101};
  detail.appear();
  detail.appear();  // a second did-appear without a disappearance
  detail.disappear();
  detail.appear();
  EXPECT_EQ(recorded(), QStringList({"a1[101]", "a1[101]"}));
}

TEST_F(PageTrackingTest, UnmarkedScreensAndNavigationControllersRecordNothing) {
  Screen unknown("ZQNoMarkVC");
  Screen navigation("ZQBookDetailVC", true);
  unknown.appear();
  navigation.appear();
  EXPECT_TRUE(recorded().isEmpty());
}

TEST_F(PageTrackingTest, SegmentsAreRecordedAgainOnlyWhenTheScreenComesBack) {
  Screen page("ZQSubCategoryVC");
  Segment segment(&page);
  page.segments[kScrollSegmentViewTag] = &segment;
  page.appear();
  segment.setSelectedIndex(2);  // no child pages: the screen's own segment mark, with [2]
  EXPECT_EQ(recorded(), QStringList({"c2", "s1[2]"}));
  page.disappear();
  page.appear();
  EXPECT_EQ(recorded(), QStringList({"c2", "s1[2]", "c2", "s1[2]"}));

  // A screen on the ignore list records its page but not its segments again.
  tracker().cleanTrack();
  Screen mine("ZQPersonalCenterVC");
  Segment mineSegment(&mine);
  mine.segments[kSegementTag] = &mineSegment;
  mine.appear();
  mine.disappear();
  mine.appear();
  EXPECT_EQ(recorded(), QStringList({"g1", "g1"}));
}

TEST_F(PageTrackingTest, ScrollSegmentRecordsTheSelectedChildPage) {
  Screen parent("ZQCollectionVC");
  Screen book("ZQCollectionBookVC"), programme("ZQCollectionProgrammeVC"), plain("ZQNoMarkVC");
  programme.state.trackingParams = QVariantList{"p7"};
  parent.children = {&book, &programme, &plain};
  Segment segment(&parent);
  segment.setSelectedIndex(1);
  segment.setSelectedIndex(2);  // a child without a mark
  track_setSelectedIndex(nullptr, 0);  // a segment view without an owner
  EXPECT_EQ(recorded(), QStringList({"s11[p7]"}));
}

TEST_F(PageTrackingTest, SegmentBarParametersByChildModel) {
  Screen bar("ZQSegmentBarVC");
  const QVector<ZQSegmentBarChild> children = {
      {"ZQSubRadioCategoryChildVM", "ZQSubRadioCategoryChildVC", 31, true},
      {"ZQChargeZoneRecommendVM", "ZQChargeZoneRecommendVC", {}, true},
      {"ZQSubCategoryChildVM", "ZQSubCategoryChildVC", 5, false},  // category of another kind
      {"ZQOtherVM", "ZQSubCategoryChildVC", 5, true},
      {"ZQChargeZoneCategoryVM", "ZQChargeZoneCategoryVC", 8, true},
  };
  for (int i = 0; i < children.size(); ++i) track_setSelectIndex(&bar, true, children, i);
  track_setSelectIndex(&bar, true, children, 9);   // outside the child models
  track_setSelectIndex(&bar, false, children, 0);  // owner is not a segment-bar controller
  EXPECT_EQ(recorded(), QStringList({"s3[31]", "s6", "s5[8]"}));
}

}  // namespace
}  // namespace zq::test
