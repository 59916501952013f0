// Screens holding a segmented title control and a scrolling segment view, shown in a
// navigation controller with the page tracking hooks attached: the records of each
// selection and of each return to the screen, read back from the recorder.
#include "TrackTestSupport.h"
#include "UiTestFixture.h"
#include "platform/ui/NavigationController.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/segments/ZQScrollSegmentView.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/segments/ZQTitleView.h"

namespace zq::test::screens {

// Names the mark tables know: c2 / s1, g3, s10, s11, a1.
class ZQSubCategoryVC : public ui::ViewController, public ZQSegementDelegate {
  Q_OBJECT
 public:
  void viewDidLoad() override {
    view()->setBackgroundColor(Qt::white);
    segment = ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, 64, 375, 40), {"推荐", "最新", "完结"});
    segment->setDelegate(this, this);
    view()->addSubview(segment);
  }
  void segement(ZQSegement*, int index, bool) override { reports << index; }
  ZQSegement* segment = nullptr;
  QList<int> reports;
};

class ZQCollectionBookVC : public ui::ViewController {
  Q_OBJECT
};
class ZQCollectionProgrammeVC : public ui::ViewController {
  Q_OBJECT
};

class ZQCollectionVC : public ui::ViewController, public ZQScrollSegmentViewDelegate {
  Q_OBJECT
 public:
  void viewDidLoad() override {
    view()->setBackgroundColor(Qt::white);
    auto* books = new ZQCollectionBookVC;
    auto* programmes = new ZQCollectionProgrammeVC;
    addChildViewController(books);
    addChildViewController(programmes);
    pageTrackingState(programmes).trackingParams = QVariantList{"p7"};
    auto style = ZQSegmentStyle::create();
    style->showLine = true;
    bar = new ZQScrollSegmentView(QRectF(0, 64, 375, 40), style, {"书籍", "节目"});
    bar->setDelegate(this, this);
    view()->addSubview(bar);
  }
  void scrollSegement(ZQScrollSegmentView*, int index) override { reports << index; }
  ZQScrollSegmentView* bar = nullptr;
  QList<int> reports;
};

class ZQBookDetailVC : public ui::ViewController {
  Q_OBJECT
};

}  // namespace zq::test::screens

namespace zq::test {
namespace {

using namespace screens;

class SegmentTracking : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    hooks = std::make_unique<QObject>();
    attachPageTrackingHooks(hooks.get());
  }
  void TearDown() override {
    hooks.reset();
    window.reset();
    driver->settle();
    driver.reset();
    TrackTest::TearDown();
  }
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
  // Shows `top` over `screen` and goes back.
  void visitAndReturn(ui::NavigationController* nav) {
    nav->pushViewController(new ZQBookDetailVC, false);
    driver->settle();
    nav->popViewController(false);
    driver->settle();
  }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<QObject> hooks;
};

TEST_F(SegmentTracking, TitleControlSelectionsAreRecordedAndRepeatedOnReturn) {
  auto* screen = new ZQSubCategoryVC;
  auto* nav = new ui::NavigationController(screen);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  EXPECT_EQ(recorded(), QStringList({"c2"}));  // building the control selected 0 outside any screen

  ASSERT_TRUE(driver->tap(screen->segment->hotAreas()[2])) << driver->lastFailure().toStdString();
  EXPECT_EQ(recorded(), QStringList({"c2", "s1[2]"}));  // one record per selection, not per report
  EXPECT_EQ(screen->reports, QList<int>({2, 2}));

  visitAndReturn(nav);
  EXPECT_EQ(recorded(), QStringList({"c2", "s1[2]", "a1", "c2", "s1[2]"}));
  EXPECT_EQ(screen->reports, QList<int>({2, 2, 2}));  // the re-selection reaches the delegate too
  EXPECT_EQ(screen->segment->selectedIndex(), 2);
}

TEST_F(SegmentTracking, ScrollSegmentRecordsTheChildScreenAtTheSelectedIndex) {
  auto* screen = new ZQCollectionVC;
  auto* nav = new ui::NavigationController(screen);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  EXPECT_EQ(recorded(), QStringList({"g3"}));

  ASSERT_TRUE(driver->tap(screen->bar->titleViews()[1])) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(recorded(), QStringList({"g3", "s11[p7]"}));
  EXPECT_EQ(screen->reports, QList<int>({1, 1}));

  screen->bar->setSelectedIndex(0, true);  // from code, without a delegate report
  driver->settle();
  EXPECT_EQ(recorded(), QStringList({"g3", "s11[p7]", "s10"}));

  visitAndReturn(nav);
  EXPECT_EQ(recorded(), QStringList({"g3", "s11[p7]", "s10", "a1", "g3", "s10"}));
  EXPECT_EQ(screen->reports, QList<int>({1, 1, 0}));
}

}  // namespace
}  // namespace zq::test

#include "SegmentTrackingControlsTest.moc"
