// The page picker: its grid on the two phone sizes, opening and closing, the fade image
// of a tall grid, and what a tap on an item or on the cover reports.
#include "SegmentBarTestSupport.h"
#include "UiTestFixture.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQSegmentItemSelectView.h"
#include "support/TestSupport.h"
#include "widgets/ui/segments/ZQSegmentSelectButton.h"

namespace zq::ui::test {
namespace {

using zq::test::SegmentLog;
using zq::test::TestPageSet;

// Lays out the picker alone, without the paging screen, and checks its geometry, its animation and
// its reports. makePicker() builds the item models, adds a hidden picker to the root view and
// collects in reported each index the picker hands to its callback. Text metrics are fixed so that
// widths do not depend on the fonts of the machine. Derived fixtures change the phone or the
// animation mode, and both choices have to be in place before the base SetUp runs.
class SegmentBarPickerTest : public UiTest {
 protected:
  void SetUp() override {
    // A derived fixture fills in profile before calling this, and it has to take effect before the
    // base fixture is set up. Left empty, the current profile stays.
    if (profile) Device::setProfile(*profile);
    UiTest::SetUp();
    TextMetrics::install(std::make_shared<FixedMetrics>());
    pages = std::make_unique<TestPageSet>(log);
  }
  void TearDown() override {
    UiTest::TearDown();
    TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
  ZQSegmentItemSelectView* makePicker(int count, double y = 104) {
    QStringList titles;
    for (int i = 0; i < count; ++i) titles << QStringLiteral("分类%1").arg(i + 1);
    pages->addPages(titles);
    // Only y matters in this rectangle: the 10 × 10 size is replaced by the screen width and the
    // height left below y, for example 667 - 104 = 563.
    picker = new ZQSegmentItemSelectView(QRectF(0, y, 10, 10), pages->viewModels());
    picker->setHidden(true);
    // The closed grid lies above the picker's top edge, so without clipping it would be drawn over
    // whatever is there.
    picker->setClipsToBounds(true);
    picker->setSelectItemCallback([this](qint64 i) { reported << i; });
    root->addSubview(picker);
    driver->settle();
    return picker;
  }
  QRectF itemFrame(int i) const { return picker->itemButtonViews().at(i)->frame(); }

  std::optional<DeviceProfile> profile;
  std::shared_ptr<SegmentLog> log = std::make_shared<SegmentLog>();
  std::unique_ptr<TestPageSet> pages;
  ZQSegmentItemSelectView* picker = nullptr;
  QList<qint64> reported;
};

TEST_F(SegmentBarPickerTest, SevenItemsOnTheLargerPhone) {
  makePicker(7);
  EXPECT_EQ(picker->frame(), QRectF(0, 104, 375, 563));
  // Three rows give 3 × 36 + 40 + 2 × 15 = 178, the 40 being the margins above and below the rows.
  EXPECT_EQ(picker->contentView()->frame(), QRectF(0, -178, 375, 178)) << "closed: above the picker's top";
  picker->show();
  driver->settle();
  EXPECT_FALSE(picker->isHidden());
  EXPECT_EQ(picker->contentView()->frame(), QRectF(0, 176.5 - 178, 375, 178)) << "178 less three device pixels";
  EXPECT_DOUBLE_EQ(picker->coverView()->alpha(), 0.3);
  EXPECT_EQ(itemFrame(0), QRectF(17, 20, 100, 36));
  // Three items of 100 and two side margins of 17 leave 375 - 334 = 41, which the two gaps share.
  // The second column therefore starts at 17 + 100 + 20.5 = 137.5.
  EXPECT_EQ(itemFrame(1), QRectF(137.5, 20, 100, 36)) << "columns 20.5 apart";
  EXPECT_EQ(itemFrame(2), QRectF(258, 20, 100, 36));
  EXPECT_EQ(itemFrame(3), QRectF(17, 71, 100, 36));
  EXPECT_EQ(itemFrame(6), QRectF(17, 122, 100, 36));
  EXPECT_EQ(picker->containerView()->frame(), QRectF(0, 0, 375, 178));
  EXPECT_EQ(picker->scrollView()->contentSize(), QSizeF(375, 178));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(picker->itemButtonViews().at(i)->tag(), 100 + i);
  EXPECT_EQ(picker->itemButtonViews().at(4)->button()->frame(), QRectF(0, 0, 100, 36)) << "the button fills its item";
}

class SmallPhonePicker : public SegmentBarPickerTest {
 protected:
  void SetUp() override {
    profile = DeviceProfile::phone320x568();
    SegmentBarPickerTest::SetUp();
  }
};

TEST_F(SmallPhonePicker, NarrowItemsAndCloserColumns) {
  makePicker(5);
  EXPECT_EQ(ZQSegmentItemSelectView::buttonWidth(), 90);
  EXPECT_EQ(picker->frame(), QRectF(0, 104, 320, 464));
  EXPECT_EQ(itemFrame(0), QRectF(17, 20, 90, 36));
  // Here 320 - 34 - 3 × 90 = 16 is left for two gaps, so the second column starts at 17 + 90 + 8 =
  // 115.
  EXPECT_EQ(itemFrame(1), QRectF(115, 20, 90, 36)) << "columns 8 apart";
  EXPECT_EQ(itemFrame(4), QRectF(115, 71, 90, 36));
}

TEST_F(SegmentBarPickerTest, ATallGridScrollsAndItsFadeGoesOnceTheLastRowIsInView) {
  makePicker(40);  // 14 rows: 14 × 36 + 40 + 13 × 15 = 739 against 0.8 × 563 = 450.4
  picker->show();
  driver->settle();
  EXPECT_EQ(picker->contentView()->frame(), QRectF(0, 0, 375, 450.4)) << "no pixel correction when capped";
  EXPECT_EQ(picker->scrollView()->contentSize(), QSizeF(375, 739));
  EXPECT_FALSE(picker->maskView()->isHidden());
  // The view now ends at 200 + 450.4 = 650.4, while the last row starts at 20 + 13 × 51 = 683, so
  // the fade has to stay.
  driver->dragTo(picker->scrollView(), QPointF(0, 200));
  EXPECT_FALSE(picker->maskView()->isHidden());
  driver->dragTo(picker->scrollView(), QPointF(0, 739 - 450.4));
  EXPECT_TRUE(picker->maskView()->isHidden());
  driver->dragTo(picker->scrollView(), QPointF(0, 100));
  EXPECT_FALSE(picker->maskView()->isHidden());
}

TEST_F(SegmentBarPickerTest, TapsReportOnceAndClose) {
  makePicker(7);
  picker->setSelectIndex(2);
  picker->show();
  driver->settle();
  // The open grid ends at 104 + 176.5 = 280.5, so y = 600 hits the cover. It reports the current
  // selection, 2, and does so during the tap, before the closing animation settles.
  ASSERT_TRUE(driver->tapAt(QPointF(187, 600))) << "the dimmed cover";
  EXPECT_EQ(reported, QList<qint64>({2}));
  driver->settle();
  EXPECT_TRUE(picker->isHidden());

  picker->show();
  driver->settle();
  ASSERT_TRUE(driver->tap(picker->itemButtonViews().at(5)->button())) << driver->lastFailure().toStdString();
  EXPECT_EQ(reported, QList<qint64>({2, 5}));
  EXPECT_EQ(picker->selectIndex(), 5);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(picker->itemButtonViews().at(i)->isSelected(), i == 5) << i;
  driver->settle();
  EXPECT_TRUE(picker->isHidden());
  picker->setSelectIndex(5);  // the owner's echo changes nothing
  EXPECT_TRUE(picker->itemButtonViews().at(5)->isSelected());

  // Indexes without an item highlight nothing.
  for (qint64 index : {qint64(-1), qint64(7)}) {
    // With seven items the valid indexes are 0 to 6, so these two lie just outside either end.
    picker->setSelectIndex(index);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(picker->itemButtonViews().at(i)->isSelected()) << index << " " << i;
  }
}

TEST_F(SegmentBarPickerTest, WithoutACallbackTapsOnlyHighlight) {
  makePicker(7);
  picker->setSelectItemCallback(nullptr);
  picker->show();
  driver->settle();
  ASSERT_TRUE(driver->tap(picker->itemButtonViews().at(1)->button()));
  driver->tapAt(QPointF(187, 600));
  driver->settle();
  // Closing depends on the callback: without one, neither the item nor the cover hides the picker.
  EXPECT_FALSE(picker->isHidden());
  EXPECT_TRUE(picker->itemButtonViews().at(1)->isSelected());
}

class SteppedPicker : public SegmentBarPickerTest {
 protected:
  // Under this mode settle() does not run animations to their end. Time moves with advance(),
  // which lets the test look at a half-closed picker.
  UiDriver::AnimationMode mode() const override { return UiDriver::AnimationMode::Stepped; }
};

TEST_F(SteppedPicker, OpeningTwiceStaysOpenAndClosingHidesOnlyAtTheEnd) {
  makePicker(7);
  picker->show();
  picker->show();
  driver->advance(400);
  driver->settle();
  EXPECT_FALSE(picker->isHidden());
  EXPECT_EQ(picker->contentView()->presentationFrame(), QRectF(0, -1.5, 375, 178));
  picker->disMiss();
  driver->advance(200);
  driver->settle();
  EXPECT_FALSE(picker->isHidden()) << "still closing";
  // Closing is still under way after 200 and done by 350, so hiding belongs to the end of the
  // animation and not to its start.
  driver->advance(150);
  driver->settle();
  EXPECT_TRUE(picker->isHidden());
  EXPECT_DOUBLE_EQ(picker->coverView()->alpha(), 0);
}

}  // namespace
}  // namespace zq::ui::test
