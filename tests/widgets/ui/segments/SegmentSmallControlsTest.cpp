// The two-item segment (equal gaps, the sliding marker, the highlight at the marker's
// arrival) and the tab-style bar (selection, its single report, titles).
#include "UiTestFixture.h"
#include "app/ZQTools.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/segments/ZQLFGSegTabBar.h"
#include "widgets/ui/segments/ZQSegementItem.h"
#include "widgets/ui/segments/ZQSegmentArt.h"
#include "widgets/ui/segments/ZQTwoItemSegment.h"

#include <vector>

namespace zq::ui::test {
namespace {

// Exercises a two-item segment with a sliding marker and a row of tab buttons, advancing the clock
// by hand where the order of events matters. The segment tests build their control with
// makePointsSegment(), then compare the marker's model frame, its drawn frame and the items'
// highlight at chosen moments after a tap. The recorders hold reported indices in order, which
// exposes the difference between the two: the segment reports a repeated tap, the tab bar does
// not.
const QColor kOn(45, 191, 162);
const QColor kOff(79, 79, 79);

class TwoItemRecorder : public ZQTwoItemSegmentDelegate {
 public:
  void segementSelectedIndexDidChange(int index) override { reports.push_back(index); }
  std::vector<int> reports;
};

class TabRecorder : public ZQLFGSegTabBarDelegate {
 public:
  void LFGSetTabBar(ZQLFGSegTabBar*, int index) override { reports.push_back(index); }
  std::vector<int> reports;
};

// The my-points page's segment: two image items and a 106 × 2 marker.
ZQTwoItemSegment* makePointsSegment(const QRectF& frame) {
  // Comes first so that the icons are registered by the time ImageStore::named looks them up.
  registerSegmentArt();
  auto item = [](const QString& title, const QString& normal, const QString& selected) {
    ZQSegmentImageItem* it = ZQSegmentImageItem::segementItem();
    it->titleLabel()->setText(title);
    it->titleLabel()->setFont(TextMetrics::shared().font(15));
    it->setNormalColor(kOff);
    it->setHightlightColor(kOn);
    it->setNormalImage(ImageStore::named(normal));
    it->setSelectImage(ImageStore::named(selected));
    // Returned as the base type, which is what the segment's item list holds.
    return static_cast<ZQSegementItem*>(it);
  };
  // Just the size matters here; the segment puts the marker under the selected item itself, at
  // (57, 43) in a 375 × 45 frame.
  auto* marker = new View(QRectF(0, 0, 106, 2));
  marker->setBackgroundColor(kOn);
  return new ZQTwoItemSegment(frame,
                              {item("任务列表", "icon_redeem_task_list_u", "icon_redeem_task_list_p"),
                               item("积分兑换", "icon_redeem_redeem_u", "icon_redeem_redeem_p")},
                              marker);
}

class SmallSegmentsTest : public SteppedUiTest {
 protected:
  void SetUp() override {
    // Installed ahead of the base fixture, as the expected gaps and title widths depend on one
    // font size per CJK character.
    TextMetrics::install(std::make_shared<FixedMetrics>());
    SteppedUiTest::SetUp();
  }
  void TearDown() override {
    SteppedUiTest::TearDown();
    TextMetrics::install(nullptr);
  }
};

TEST_F(SmallSegmentsTest, TwoItemsSpreadWithEqualGapsAndTheMarkerArrivesBeforeTheHighlight) {
  ZQTwoItemSegment* seg = makePointsSegment(QRectF(0, 100, 375, 45));
  root->addSubview(seg);
  driver->settle();
  // Three gaps of (375 − 2 × 90) / 3 = 65.
  EXPECT_EQ(seg->items()[0]->frame(), QRectF(65, 0, 90, 45));
  EXPECT_EQ(seg->items()[1]->frame(), QRectF(220, 0, 90, 45));
  EXPECT_EQ(seg->buttons()[1]->frame(), seg->items()[1]->frame());
  // Item 0 is centred at 65 + 45 = 110 and half the marker is 53, so it starts at 57; 45 − 2 = 43
  // puts it on the bottom edge.
  EXPECT_EQ(seg->selectView()->frame(), QRectF(110 - 53, 43, 106, 2));
  EXPECT_TRUE(seg->items()[0]->highlight());
  EXPECT_EQ(seg->items()[0]->titleLabel()->textColor(), kOn);
  EXPECT_EQ(seg->items()[1]->titleLabel()->textColor(), kOff);

  TwoItemRecorder recorder;
  seg->setDelegate(&recorder);
  ASSERT_TRUE(driver->tap(seg->buttons()[1])) << driver->lastFailure().toStdString();
  // The report and the new index are there right after the tap, before the clock moves, so a
  // delegate hears of the change while the old item is still highlighted.
  EXPECT_EQ(recorder.reports, std::vector<int>{1});
  EXPECT_EQ(seg->selectIndex(), 1);
  // (65 + 90 + 65 + 45) − 53 = 212 is where the marker goes; the highlight waits for it.
  EXPECT_EQ(seg->selectView()->frame().x(), 212);
  // The model frame is already at its goal, so the slide can be seen just in the presentation
  // frame, which is strictly between 57 and 212 at 150 ms.
  driver->advance(150);
  EXPECT_LT(seg->selectView()->presentationFrame().x(), 212);
  EXPECT_GT(seg->selectView()->presentationFrame().x(), 57);
  EXPECT_TRUE(seg->items()[0]->highlight());
  EXPECT_FALSE(seg->items()[1]->highlight());
  driver->advance(150);
  driver->settle();
  EXPECT_FALSE(seg->items()[0]->highlight());
  EXPECT_TRUE(seg->items()[1]->highlight());
  auto* image = qobject_cast<ZQSegmentImageItem*>(seg->items()[1]);
  // The highlight swaps the icon as well as the title colour.
  EXPECT_EQ(image->imageView()->image(), image->selectImage());

  // The selected item again: nothing visible moves, and it reports again.
  ASSERT_TRUE(driver->tap(seg->buttons()[1]));
  driver->advance(300);
  driver->settle();
  EXPECT_EQ(recorder.reports, (std::vector<int>{1, 1}));
  EXPECT_EQ(seg->selectView()->frame().x(), 212);

  // An index outside the items is stored and changes nothing on screen.
  seg->selectedIndex(5, false);
  EXPECT_EQ(seg->selectIndex(), 5);
  EXPECT_EQ(seg->selectView()->frame().x(), 212);
  EXPECT_TRUE(seg->items()[1]->highlight());
}

TEST_F(SmallSegmentsTest, ImageItemCentresIconGapAndTitleAsOneGroup) {
  ZQTwoItemSegment* seg = makePointsSegment(QRectF(0, 0, 375, 45));
  root->addSubview(seg);
  driver->settle();
  auto* item = qobject_cast<ZQSegmentImageItem*>(seg->items()[0]);
  ASSERT_NE(item, nullptr);
  const QRectF icon = item->imageView()->frame();
  const QRectF title = item->titleLabel()->frame();
  // Icon and title are placed inside this view, so the icon is at 0 while the group itself, 87
  // wide in a 90-point item, starts at 1.5.
  const QRectF content = item->contentView()->frame();
  EXPECT_EQ(icon.size(), QSizeF(18, 18));
  EXPECT_EQ(icon.x(), 0);
  EXPECT_DOUBLE_EQ(icon.center().y(), content.height() / 2);
  EXPECT_DOUBLE_EQ(title.x(), 18 + 9);
  EXPECT_DOUBLE_EQ(title.width(), 4 * 15);  // "任务列表" at 15 points
  EXPECT_DOUBLE_EQ(content.width(), 18 + 9 + 60);
  EXPECT_DOUBLE_EQ(content.center().x(), 45);
}

TEST_F(SmallSegmentsTest, TabBarSelectsOnceAndIgnoresTheSelectedButton) {
  auto* bar = new ZQLFGSegTabBar(QRectF(0, 0, 375, 44), {"全部", "已购", "未购"});
  root->addSubview(bar);
  driver->settle();
  // The hairline thickness depends on the device, so the expected heights are derived from it:
  // with w = 0.5 a button is 43.5 high and its 2-point line starts at 41.5.
  const double w = ZQTools::lineWidthBaseDevice();
  ASSERT_EQ(bar->segItems().size(), 3);
  EXPECT_EQ(bar->numOfSegment(), 3);
  EXPECT_EQ(bar->segItems()[2]->frame(), QRectF(250, 0, 125, 44 - w));
  EXPECT_TRUE(bar->segItems()[0]->isSelected());
  EXPECT_FALSE(bar->segItems()[0]->bottomLineView()->isHidden());
  EXPECT_EQ(bar->segItems()[0]->bottomLineView()->frame(), QRectF(0, 44 - w - 2, 125, 2));

  TabRecorder recorder;
  bar->setDelegate(&recorder);
  bar->setCurSelectedIndex(0);  // the selected one: nothing
  EXPECT_TRUE(recorder.reports.empty());
  bar->setCurSelectedIndex(2);  // as a tap
  ASSERT_TRUE(driver->tap(bar->segItems()[1])) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->tap(bar->segItems()[1]));  // the selected button again
  bar->setCurSelectedIndex(7);                   // no such button
  // Index 2 comes from the call in code and 1 from the first tap; the second tap and index 7 add
  // nothing and leave button 1 selected.
  EXPECT_EQ(recorder.reports, (std::vector<int>{2, 1}));
  EXPECT_EQ(bar->curSelectedIndex(), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->segItems()[i]->isSelected(), i == 1);
    EXPECT_EQ(bar->segItems()[i]->bottomLineView()->isHidden(), i != 1);
  }
  EXPECT_EQ(bar->segItems()[1]->titleColorForState(StateSelected), QColor(37, 191, 160));
  EXPECT_EQ(bar->segItems()[0]->titleColorForState(StateNormal), QColor(135, 135, 135));

  // New titles go to the buttons for both states, the fourth has no button and is dropped, and
  // titles() keeps returning the list given at construction.
  bar->setTitles({"全部(3)", "已购(1)", "未购(2)", "多余"});
  EXPECT_EQ(bar->segItems()[1]->titleForState(StateSelected), "已购(1)");
  EXPECT_EQ(bar->segItems()[2]->titleForState(StateNormal), "未购(2)");
  EXPECT_EQ(bar->titles(), QStringList({"全部", "已购", "未购"}));
  bar->setTitles({"一"});  // fewer titles than buttons: the rest keep theirs
  EXPECT_EQ(bar->segItems()[2]->titleForState(StateNormal), "未购(2)");

  auto* empty = new ZQLFGSegTabBar(QRectF(0, 50, 375, 44), {});
  root->addSubview(empty);
  // With no buttons, index 0 equals no item either, and the call has to return without looking one
  // up.
  empty->setCurSelectedIndex(0);
  EXPECT_EQ(empty->numOfSegment(), 0);
}

}  // namespace
}  // namespace zq::ui::test
