// Tables of taps on the edge-aware paging scroll views, at 320 and 375 points: which of
// the page content and the view behind takes each touch.
#include "UiTestFixture.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq::ui::test {
namespace {

enum Taker { Content, Behind };

class EdgeHitTest : public UiTest {
 protected:
  void SetUp() override {}  // each test builds its window at its own screen size
  void TearDown() override {
    UiTest::TearDown();
    Device::setProfile(m_saved);
  }
  // A window at `profile`'s size with a button behind a three-page scroll view of type T
  // whose content is one button over all pages.
  template <typename T>
  T* build(const DeviceProfile& profile) {
    m_saved = Device::profile();
    Device::setProfile(profile);
    UiTest::SetUp();
    const double width = profile.width;
    behind = new Button;
    behind->setFrame(root->bounds());
    behind->addTarget(nullptr, TouchUpInside, [this](Control*) { ++behindTaps; });
    root->addSubview(behind);
    auto* scroll = new T;
    scroll->setFrame(QRectF(0, 0, width, 300));
    scroll->setPagingEnabled(true);
    scroll->setContentSize(QSizeF(3 * width, 300));
    content = new Button;
    content->setFrame(QRectF(0, 0, 3 * width, 300));
    content->addTarget(nullptr, TouchUpInside, [this](Control*) { ++contentTaps; });
    scroll->addSubview(content);
    root->addSubview(scroll);
    driver->settle();
    return scroll;
  }
  // Taps the point at content x `x` while the scroll view rests at `offset`.
  Taker tapAtContentX(ScrollView* scroll, double offset, double x) {
    scroll->setContentOffset(QPointF(offset, 0));
    driver->settle();
    const int before = contentTaps, behindBefore = behindTaps;
    EXPECT_TRUE(driver->tapAt(QPointF(x - offset, 100)));
    EXPECT_EQ(contentTaps - before + behindTaps - behindBefore, 1);
    return contentTaps > before ? Content : Behind;
  }

  Button* behind = nullptr;
  Button* content = nullptr;
  int behindTaps = 0, contentTaps = 0;

 private:
  DeviceProfile m_saved = Device::profile();
};

struct Case {
  double offset;
  double x;  // in the content
  Taker taker;
};

TEST_F(EdgeHitTest, ScrollViewLeavesTheFirstSixteenPointsOfEveryPage_320) {
  ZQScrollView* scroll = build<ZQScrollView>(DeviceProfile::phone320x568());
  const Case cases[] = {
      {0, 15.0, Behind}, {0, 15.5, Content},     // 15.5 rounds up to 16
      {0, 0, Behind},    {0, 200, Content},
      {320, 335, Behind}, {320, 336, Content},   // second page: remainder 15, then 16
      {640, 650, Behind}, {640, 700, Content},
      {-30, 10, Behind}, {-30, -10, Behind},     // bouncing left of the origin
      {-30, 20, Content},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " x " << c.x);
    EXPECT_EQ(tapAtContentX(scroll, c.offset, c.x), c.taker);
  }
}

TEST_F(EdgeHitTest, ScrollViewLeavesTheFirstSixteenPointsOfEveryPage_375) {
  ZQScrollView* scroll = build<ZQScrollView>(DeviceProfile::phone375x667());
  const Case cases[] = {
      {0, 15.0, Behind},  {0, 15.5, Content}, {0, 335, Content}, {0, 374, Content},
      {375, 390, Behind}, {375, 391, Content},
      {-30, 14, Behind},  {-30, 16, Content},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " x " << c.x);
    EXPECT_EQ(tapAtContentX(scroll, c.offset, c.x), c.taker);
  }
}

TEST_F(EdgeHitTest, SlideScrollViewKeepsOnlyTheFirstPagesEdgeAndRefusesFadedViews) {
  ZQSlideScrollView* scroll = build<ZQSlideScrollView>(DeviceProfile::phone375x667());
  const Case pages[] = {
      {0, 10, Behind},     {0, 100, Content},
      {375, 380, Content},                   // the second page's edge belongs to the page
      {150, 380, Behind},                    // 150 / 375 + 0.5 → still the first page
      {200, 380, Content},                   // 200 / 375 + 0.5 → the second page
  };
  for (const Case& c : pages) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " x " << c.x);
    EXPECT_EQ(tapAtContentX(scroll, c.offset, c.x), c.taker);
  }

  struct Look {
    const char* name;
    double alpha;
    bool hidden, interactive;
    Taker taker;
  };
  const Look looks[] = {
      {"alpha 0.01", 0.01, false, true, Behind},
      {"alpha 0.02", 0.02, false, true, Content},
      {"hidden", 1, true, true, Behind},
      {"not interactive", 1, false, false, Behind},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.name);
    scroll->setAlpha(l.alpha);
    scroll->setHidden(l.hidden);
    scroll->setUserInteractionEnabled(l.interactive);
    EXPECT_EQ(tapAtContentX(scroll, 375, 500), l.taker);
  }
}

TEST_F(EdgeHitTest, OverlappingSubviewsGoToTheOneAddedLast) {
  ZQScrollView* scroll = build<ZQScrollView>(DeviceProfile::phone375x667());
  int lower = 0, upper = 0;
  auto* a = new Button;
  a->setFrame(QRectF(50, 0, 200, 300));
  a->addTarget(nullptr, TouchUpInside, [&](Control*) { ++lower; });
  auto* b = new Button;
  b->setFrame(QRectF(150, 0, 200, 300));
  b->addTarget(nullptr, TouchUpInside, [&](Control*) { ++upper; });
  scroll->addSubview(a);
  scroll->addSubview(b);
  driver->settle();
  ASSERT_TRUE(driver->tapAt(QPointF(200, 100)));  // both: the last added
  ASSERT_TRUE(driver->tapAt(QPointF(100, 100)));  // only the first
  ASSERT_TRUE(driver->tapAt(QPointF(360, 100)));  // neither: the content below them
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(contentTaps, 1);
}

}  // namespace
}  // namespace zq::ui::test
