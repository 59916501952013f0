// The paging screen rendered for a person to look at: one page, three and twenty titles,
// the picker open on both phone sizes, and the loading, empty and error states.
#include "SegmentBarTestSupport.h"
#include "UiTestFixture.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQSegmentBarVC.h"
#include "screen/ui/ZQSegmentItemSelectView.h"
#include "support/TestSupport.h"
#include "widgets/ui/segments/ZQSegmentSelectButton.h"

#include <QImage>

namespace zq::ui::test {
namespace {

using zq::test::SegmentLog;
using zq::test::TestPageSet;

// Puts the paging screen into a series of states and writes each one as a picture. It asserts
// little beyond the image size, so a wrong layout shows to the eye and not as a failed test.
// pageSet() builds the pages, open() puts a new screen for them into the window, and save() lets
// the screen settle before it takes the picture. The tests drive the screen through the shared
// screen pointer, which open() replaces on each call. The small-phone fixture reuses all this
// under another device profile.
class SegmentBarGallery : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    network = std::make_shared<FakeNetworkInfo>();
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    NetworkInfo::install(network);
  }
  void TearDown() override {
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    UiTest::TearDown();
    NetworkInfo::install(nullptr);
  }
  ZQSegmentBarVC* open(TestPageSet* set) {
    screen = new ZQSegmentBarVC(set);
    ViewController::setRootViewController(window.get(), new NavigationController(screen));
    driver->settle();
    return screen;
  }
  TestPageSet* pageSet(const QStringList& titles) {
    auto* set = new TestPageSet(log, QStringLiteral("分类"));
    set->addPages(titles);
    return set;
  }
  // The default of 750 × 1334 is the 375 × 667 phone at two pixels per point. ASSERT_FALSE returns
  // from save() alone, so after a failed write the test still goes on to its next picture.
  void save(const QString& name, const QSize& pixels = QSize(750, 1334)) {
    driver->settle();
    const QString path = driver->savePng(zq::test::outputDir() + "/segments", name);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QImage(path).size(), pixels);
  }
  static QStringList manyTitles() {
    return {"推荐", "都市言情", "玄幻奇幻", "武侠仙侠", "历史军事", "悬疑推理", "科幻", "恐怖灵异", "职场商战",
            "青春校园", "经典文学", "儿童读物", "相声评书", "外语学习", "人文社科", "健康养生", "财经", "国学",
            "广播剧", "有声漫画"};
  }

  std::shared_ptr<FakeNetworkInfo> network;
  std::shared_ptr<SegmentLog> log = std::make_shared<SegmentLog>();
  ZQSegmentBarVC* screen = nullptr;
};

TEST_F(SegmentBarGallery, Pages) {
  open(pageSet({"全部"}));
  save("paging_one_page.png");
  ViewController::setRootViewController(window.get(), nullptr);
  open(pageSet({"推荐", "最新", "最热"}));
  save("paging_three_titles.png");
  ViewController::setRootViewController(window.get(), nullptr);
  open(pageSet(manyTitles()));
  screen->setSelectIndex(9);
  save("paging_twenty_titles.png");
  ViewController::setRootViewController(window.get(), nullptr);
  open(pageSet(manyTitles().mid(0, 7)));
  screen->segmentBar()->moreButtonClick();
  screen->itemSelectView()->show();
  save("paging_picker_375.png");
}

TEST_F(SegmentBarGallery, States) {
  auto* set = new TestPageSet(log, QStringLiteral("有声分类"));
  open(set);
  save("paging_loading.png");
  set->succeed({});
  save("paging_empty.png");
  screen->requestData();
  // The network has to be down before fail(): the same failure with a network shows the empty view
  // instead of the error view.
  network->setStatus(NetworkInfo::NotReachable);
  set->fail();
  save("paging_error.png");
}

class SmallPhoneGallery : public SegmentBarGallery {
 protected:
  void SetUp() override {
    // Set before the base SetUp and put back after the base TearDown, so the whole base fixture
    // runs on the 320 × 568 profile and later tests find 375 × 667 again.
    Device::setProfile(DeviceProfile::phone320x568());
    SegmentBarGallery::SetUp();
  }
  void TearDown() override {
    SegmentBarGallery::TearDown();
    Device::setProfile(DeviceProfile::phone375x667());
  }
};

TEST_F(SmallPhoneGallery, PickerOpen) {
  open(pageSet(manyTitles()));
  screen->segmentBar()->moreButtonClick();
  screen->itemSelectView()->show();
  save("paging_picker_320.png", QSize(640, 1136));
  EXPECT_EQ(screen->itemSelectView()->itemButtonViews().at(0)->frame().width(), 90);
}

}  // namespace
}  // namespace zq::ui::test
