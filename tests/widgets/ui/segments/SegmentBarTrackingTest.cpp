// What the usage tracking records of the paging screen: the selected page after each
// selection of the bar, and again (changing nothing) when the screen comes back.
#include "SegmentBarTestSupport.h"
#include "UiTestFixture.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQSegmentBarVC.h"
#include "tracking/ZQTrackableViewController.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/segments/ZQCollectionView.h"

namespace zq::ui::test {
namespace {

using zq::test::SegmentLog;
using zq::test::TestPageSet;

// Runs the paging screen inside a navigation controller with the page tracking hooked in, and
// reads back what the tracker wrote. Uploads go to a poster that does nothing, so the records stay
// in the tracker's text, where the fixture picks out the segment ones. The test compares the whole
// list after a selection, so a missing, doubled or misplaced record fails it.
class SegmentBarTrackingTest : public UiTest {
 protected:
  // The tracker is shared by the whole process, so records left by earlier tests are wiped before
  // the hooks are attached.
  void SetUp() override {
    UiTest::SetUp();
    network = std::make_shared<FakeNetworkInfo>();
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    NetworkInfo::install(network);
    // This poster drops the data and calls neither of its callbacks.
    ZQUserTrackManager::setTrackPoster([](const QString&, const QByteArray&, bool, std::function<void()>,
                                          std::function<void()>) {});
    tracker().stopApiUpload();
    tracker().setCurUserId(-10000);
    tracker().cleanTrack();
    hooks = std::make_unique<QObject>();
    attachPageTrackingHooks(hooks.get());
  }
  // The screen leaves the window while the hooks are still attached, and the wipe comes
  // afterwards, so records made on the way out do not reach the next test.
  void TearDown() override {
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    hooks.reset();
    tracker().cleanTrack();
    ZQUserTrackManager::setTrackPoster(nullptr);
    UiTest::TearDown();
    NetworkInfo::install(nullptr);
  }
  static ZQUserTrackManager& tracker() { return ZQUserTrackManager::shareUserTrackManager(); }
  // The segment records ("s…") as mark[parameters].
  QStringList segmentRecords() const {
    QStringList marks;
    const QString text = tracker().originalTrackString();
    if (text.isEmpty()) return marks;
    for (const QString& record : text.split(';')) {
      const QStringList f = record.split('|');
      // Fields are split by '|': the first is the mark and the third the parameters, so
      // "s2|x|1000" becomes "s2[1000]". Shorter records are passed over.
      if (f.size() < 3 || !f[0].startsWith('s')) continue;
      marks << f[0] + (f[2].isEmpty() ? QString() : "[" + f[2] + "]");
    }
    return marks;
  }

  std::shared_ptr<FakeNetworkInfo> network;
  std::unique_ptr<QObject> hooks;
  std::shared_ptr<SegmentLog> log = std::make_shared<SegmentLog>();
};

TEST_F(SegmentBarTrackingTest, EachSelectionRecordsItsPageAndAReappearanceRecordsItAgain) {
  auto* set = new TestPageSet(log);
  set->addPages({"甲", "乙", "丙"});  // category ids 1000, 1001, 1002
  set->page(2)->modelClassName = "ZQUnknownChildVM";  // a page kind the tracking does not know
  auto* screen = new ZQSegmentBarVC(set);
  auto* nav = new NavigationController(screen);
  ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  EXPECT_EQ(segmentRecords(), QStringList({"s2[1000]"})) << "the opening selection";

  ASSERT_TRUE(driver->tap(screen->segmentBar()->itemButtons().at(1)));
  driver->settle();
  EXPECT_EQ(segmentRecords(), QStringList({"s2[1000]", "s2[1001]"}));
  ASSERT_TRUE(driver->tap(screen->segmentBar()->itemButtons().at(2)));
  driver->settle();
  EXPECT_EQ(segmentRecords().size(), 2) << "no record for an unknown page kind";
  // Page 2 was selected, though unrecorded, so going back to 1 is a real change and adds a second
  // "s2[1001]".
  screen->setSelectIndex(1);
  driver->settle();
  EXPECT_EQ(segmentRecords(), QStringList({"s2[1000]", "s2[1001]", "s2[1001]"}));

  // Away and back: the tracking selects the current title again; it is recorded once
  // more and nothing else changes.
  const QPointF offset = screen->collectionView()->contentOffset();
  const QRectF indicator = screen->segmentBar()->selectView()->frame();
  // Emptied here so that the last check sees just the events of the push and the pop.
  log->clear();
  nav->pushViewController(new ViewController, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(segmentRecords(), QStringList({"s2[1000]", "s2[1001]", "s2[1001]", "s2[1001]"}));
  EXPECT_EQ(screen->selectIndex(), 1);
  EXPECT_EQ(screen->collectionView()->contentOffset(), offset);
  EXPECT_EQ(screen->segmentBar()->selectView()->frame(), indicator);
  // The filter matches substrings, so "appear" also catches "disappear:" events; the page must
  // receive neither.
  EXPECT_TRUE(log->events.filter("appear").isEmpty()) << log->events.join(' ').toStdString();
}

}  // namespace
}  // namespace zq::ui::test
