// The plug-in contract's defaults (reuse identifiers, the page-screen class, appear and
// disappear without a listening screen) and the base page screen's state views.
#include "SegmentBarTestSupport.h"
#include "UiTestFixture.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::ui::test {
namespace {

// A screen that implements only the disappear call.
class HalfListeningScreen : public ZQSegBarBaseChildVC {
 public:
  // The screen announces this call and handles it, but leaves the appear call as the base has it,
  // so the list below records disappearances alone.
  bool respondsToDidDisappearChildVM() const override { return true; }
  void didDisappearChildVM(ZQSegBarBaseChildVM* page) override { heard << page; }
  QList<ZQSegBarBaseChildVM*> heard;
};

class SegmentBarContractTest : public UiTest {};

TEST_F(SegmentBarContractTest, DefaultsOfAPageSetAndAPage) {
  ZQSegBarBaseVM set;
  // The identifier does not depend on the index, and even a negative one is accepted, which is why
  // a single entry in allReuseId() is enough.
  for (qint64 i : {qint64(0), qint64(7), qint64(-3)}) EXPECT_EQ(set.reuseIdForIndex(i), "ZQSegmentBarCollectionItemId");
  EXPECT_EQ(set.allReuseId(), QStringList({"ZQSegmentBarCollectionItemId"}));
  EXPECT_EQ(set.selectIndex(), 0);
  EXPECT_EQ(set.specialItemCount(), 0);
  EXPECT_FALSE(set.forceShowSegment());

  ZQSegBarBaseChildVM page;
  const ZQSegBarPageScreenClass screenClass = page.viewControllerClass();
  EXPECT_EQ(screenClass.className, "ZQSegBarBaseChildVC");
  // Calling an empty function object would throw, so it is tested first. The function returns a
  // plain pointer that the caller has to own.
  ASSERT_TRUE(screenClass.create);
  std::unique_ptr<ZQSegBarBaseChildVC> made(screenClass.create());
  EXPECT_TRUE(made);
  EXPECT_FALSE(page.isActive());
  EXPECT_TRUE(page.selectButtonIcon().isNull());
}

TEST_F(SegmentBarContractTest, AppearAndDisappearReachOnlyAScreenThatImplementsThem) {
  ZQSegBarBaseChildVM page;
  page.childVMDidAppear();  // no screen at all
  page.childVMDidDisappear();
  ZQSegBarBaseChildVC plain;
  page.setDelegate(&plain);  // a screen that implements neither: nothing happens
  page.childVMDidAppear();
  page.childVMDidDisappear();

  HalfListeningScreen half;
  page.setDelegate(&half);
  page.childVMDidAppear();
  page.childVMDidDisappear();
  // One entry after both calls: the appear call passed by without reaching the screen.
  EXPECT_EQ(half.heard, QList<ZQSegBarBaseChildVM*>({&page}));
  {
    // The screen is destroyed at the end of this block while it is still the page's delegate.
    auto gone = std::make_unique<HalfListeningScreen>();
    page.setDelegate(gone.get());
  }
  page.childVMDidDisappear();  // the screen went away: held weakly
  EXPECT_EQ(page.delegate(), nullptr);
}

TEST_F(SegmentBarContractTest, ThePageScreensStateViewsAreItsOwnAndCentredForItsHeight) {
  // The profile is shared by the whole program. It is set before the screen is made, so that the
  // views are created and placed under it.
  DeviceProfile eight = DeviceProfile::phone375x667();
  eight.systemVersion = "8.0";
  Device::setProfile(eight);
  ZQSegBarBaseChildVC screen;
  screen.view()->setFrame(QRectF(0, 0, 375, 667));  // loads the view
  ZQErrorView* empty = screen.emptyView();
  ZQErrorView* error = screen.errorView();
  // The centre lies 50 points above the middle of the view: 667 / 2 − 50 = 283.5.
  EXPECT_EQ(empty->center().y(), 283.5);
  EXPECT_EQ(error->center().y(), 283.5);
  EXPECT_EQ(empty->frame().x(), 0);
  EXPECT_EQ(empty->errorMessageLabel()->text(), "获取数据失败，请稍后再试");
  EXPECT_EQ(empty->errorDetailLabel()->text(), "请检查移动或WIFI网络，或去收听已下载的内容");
  EXPECT_EQ(error->errorMessageLabel()->text(), "网络连接失败");
  EXPECT_EQ(error->errorDetailLabel()->text(), "无法连接到网络，请检查当前网络设置");
  // The list base's state switches act on them.
  screen.showEntityViewWithOption(3);
  EXPECT_FALSE(empty->isHidden());
  // Option 3 showed the empty view; option 2 shows the error view and must also hide the one shown
  // before.
  screen.showEntityViewWithOption(2);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_FALSE(error->isHidden());
  // Asked through the base class, the accessor gives the page screen's own view, so the switches
  // inherited from the base act on the view that is really on screen.
  EXPECT_EQ(screen.ZQBaseEntityListVC::errorView(), error);
  EXPECT_EQ(driver->findAll<ZQErrorView>(screen.view()).size(), 3) << "error, empty and no-data: the base's own two went";
  // Puts back the usual profile, since later tests in the same program would otherwise run with
  // the changed system version.
  Device::setProfile(DeviceProfile::phone375x667());
}

}  // namespace
}  // namespace zq::ui::test
