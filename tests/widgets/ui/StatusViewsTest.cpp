// Error, empty and loading views: the factories' frames, the detail's wrap, the reload
// button's width and block, the host error state, and the loading views' animation.
#include "UiTestFixture.h"

#include <functional>
#include <vector>

#include "platform/net/NetworkInfo.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQAutoLoadingView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQNothingHintView.h"
#include "widgets/ui/status/ZQSubBaseView.h"

namespace zq::ui::test {
namespace {

// Text widths are arithmetic here: a CJK character is as wide as the font size.
class StatusViews : public UiTest {
 protected:
  // The fixed metrics replace the real font for every measurement, which is what makes exact
  // frames testable. The placeholder has the size of the error view's picture, 98 by 122.
  void SetUp() override {
    UiTest::SetUp();
    TextMetrics::install(std::make_shared<FixedMetrics>());
    ImageStore::registerPlaceholder("status_picture", QSizeF(98, 122));
  }
  void TearDown() override {
    // The metrics are shared by the whole process, so they are taken out again or later tests
    // would measure with them.
    TextMetrics::install(nullptr);
    UiTest::TearDown();
  }
};

TEST_F(StatusViews, FactoriesGiveTheirFramesAndTextOnlyViewsGrowWithAWrappedDetail) {
  std::unique_ptr<ZQErrorView> framed(ZQErrorView::errorViewWithFrame(QRectF(0, 60, 320, 106)));
  // The height passed in is ignored: 106 becomes 280.
  EXPECT_EQ(framed->frame(), QRectF(0, 60, 320, 280));
  // Centred: (320 - 98) / 2 = 111. Downwards, 15 points separate the parts: 122 + 15 = 137, then
  // 137 + 16 + 15 = 168, then 168 + 12 + 15 = 195.
  EXPECT_EQ(framed->errorImageView()->frame(), QRectF(111, 0, 98, 122));
  EXPECT_EQ(framed->errorMessageLabel()->frame(), QRectF(0, 137, 320, 16));
  EXPECT_EQ(framed->errorDetailLabel()->frame(), QRectF(20, 168, 280, 12));
  EXPECT_EQ(framed->reloadButton()->frame(), QRectF(114, 195, 92, 32));
  EXPECT_TRUE(framed->reloadButton()->isHidden());
  std::unique_ptr<ZQErrorView> centred(ZQErrorView::errorViewWithCenter(QPointF(150, 300)));
  // The width is twice the centre's x, 2 * 150 = 300. The top is 20 above the centre's y, so the
  // view is not centred on the point vertically.
  EXPECT_EQ(centred->frame(), QRectF(0, 280, 300, 280));
  std::unique_ptr<ZQErrorView> plain(ZQErrorView::errorNoImageViewWithFrame(QRectF(0, 0, 375, 120)));
  EXPECT_EQ(plain->errorDetailLabel()->frame().y(), 46);
  // The same spacing holds without a picture: 46 + 12 + 15 = 73.
  EXPECT_EQ(plain->reloadButton()->frame().y(), 73);
  EXPECT_EQ(plain->subviews().size(), 3) << "no picture";

  std::unique_ptr<ZQErrorView> message(ZQErrorView::errorViewWithErrorMessage(QString()));
  EXPECT_EQ(message->frame(), QRectF(0, 0, 375, 18));
  // A null message falls back to this default text.
  EXPECT_EQ(message->errorMessageLabel()->text(), "无可用网络，请检查您的网络");

  struct Case { QString detail; double height; };
  // The detail label is 335 wide; at 12 points 27 CJK characters fit and 28 do not.
  for (const Case& c : {Case{QString(27, QChar(0x7F51)), 37}, Case{QString(28, QChar(0x7F51)), 53},
                        Case{QString(400, QChar(0x7F51)) + "\n\n\n", 53}}) {
    std::unique_ptr<ZQErrorView> two(ZQErrorView::errorViewWithErrorMessage("标题", c.detail));
    // The 400 characters give the same 53 as 28 do: the detail stops growing at two lines, and
    // trailing line breaks add nothing.
    EXPECT_EQ(two->frame().height(), c.height);
    std::unique_ptr<ZQErrorView> three(ZQErrorView::errorViewWithErrorMessage("标题", c.detail, "status_picture"));
    // The picture adds its own 122 points and the gap of 15 under it.
    EXPECT_EQ(three->frame().height(), c.height + 137);
    EXPECT_FALSE(three->errorImageView()->image().isNull());
  }
  // Once 30 high, a shorter detail leaves the label as it is.
  std::unique_ptr<ZQErrorView> grown(ZQErrorView::errorViewWithErrorMessage("标题", QString(40, QChar(0x7F51))));
  // Forty characters are 480 wide and wrap, so the label has grown to 30. A shorter text is set
  // without shrinking it.
  grown->setErrorDetail("短");
  EXPECT_EQ(grown->errorDetailLabel()->frame().height(), 30);
  grown->setErrorImage(QString(), "a", "b");
  EXPECT_TRUE(grown->errorImageView()->image().isNull());
}

TEST_F(StatusViews, ReloadButtonWidthFollowsItsTitleAndItsBlockRunsOnATap) {
  // The test keeps ownership although the view also hangs under root, so the view is detached and
  // freed below, before the fixture is taken down.
  std::unique_ptr<ZQErrorView> view(ZQErrorView::errorViewWithFrame(QRectF(0, 0, 375, 300)));
  root->addSubview(view.get());
  struct Case { QString title; double width; };
  // At 14 points: 4 characters are 56 wide, 6 are 84, 23 are 322 (over 375 − 60).
  for (const Case& c : {Case{"点击刷新", 90}, Case{"点击这里刷新", 104}, Case{QString(23, QChar(0x5237)), 335}}) {
    view->setReloadButtonTitie(c.title);
    // The width is the title plus 20, kept between 90 and the view's width less 40. So 56 + 20 =
    // 76 is raised to 90, 84 + 20 gives 104, and 322 + 20 is cut to 335.
    EXPECT_EQ(view->reloadButton()->frame().width(), c.width) << c.title.toStdString();
    // The button must be centred anew after each change of width.
    EXPECT_EQ(view->reloadButton()->center().x(), 187.5);
  }
  // The button is created hidden; giving it a title is what shows it.
  EXPECT_FALSE(view->reloadButton()->isHidden());
  EXPECT_TRUE(driver->tap(view->reloadButton())) << "no block yet: the tap does nothing";
  int runs = 0;
  view->setButtonTouchEventBlock([&] { ++runs; });
  ASSERT_TRUE(driver->tap(view->reloadButton()));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(view->reloadButton()->isHidden());
  view->removeFromSuperview();
  view.reset();

  std::unique_ptr<ZQErrorView> text(ZQErrorView::errorViewWithErrorMessage("空", "没有内容"));
  // Adds 10 instead of 1, so the total tells which block ran.
  text->setReloadBtnTitle(QString(), [&] { runs += 10; });
  // The button adds a gap of 15 and its own height of 32 under the texts.
  EXPECT_EQ(text->frame().height(), 37 + 47);
  EXPECT_EQ(text->reloadButton()->titleForState(StateNormal), "重新加载");
  // This setter leaves the button at 92 wide, unlike setReloadButtonTitie, which would fit it to
  // the title. It starts 15 below the texts: 37 + 15 = 52.
  EXPECT_EQ(text->reloadButton()->frame(), QRectF(141.5, 52, 92, 32));
  // This view is not on the screen and cannot be tapped, so the handler is called directly: 1 + 10
  // = 11.
  text->onButtonTouchUpInSideEvent();
  EXPECT_EQ(runs, 11);
}

// The calls build on each other: the panel made by the first show is used to the end, so the
// pointer taken once must stay good through each later show and the hide.
TEST_F(StatusViews, HostErrorStateIsOnePanelReusedWithTheLastTextsAndStyle) {
  auto network = std::make_shared<FakeNetworkInfo>();
  NetworkInfo::install(network);
  auto* host = new ScrollView;
  host->setFrame(QRectF(0, 0, 375, 600));
  host->setBackgroundColor(Qt::transparent);
  root->addSubview(host);
  // The network state chooses the message, so it is set before each show that depends on it.
  network->setStatus(NetworkInfo::NotReachable);
  zqr_showErrorViewWithInsetsRefreshBlock(host, EdgeInsets{-80, 0, 0, 0}, {});
  ZQErrorView* error = zqr_ErrorView(host);
  EXPECT_EQ(error->errorMessageLabel()->text(), "网络连接失败");
  // The height comes from the window's 667, not from the host's 600; the inset moves the top up by
  // 80 and the height grows by as much.
  EXPECT_EQ(errorBGView(host)->frame(), QRectF(0, -80, 375, 667 + 80));
  EXPECT_EQ(error->frame().size(), QSizeF(375, 280));
  EXPECT_FALSE(error->reloadButton()->isHidden()) << "fixed-text forms show the button, even without a block";
  host->setBackgroundColor(Qt::black);
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  zqr_showErrorViewWithInsetsRefreshBlock(host, EdgeInsets{}, {});
  EXPECT_EQ(error->errorMessageLabel()->text(), "获取数据失败");
  // A second show must not insert the panel again.
  EXPECT_EQ(host->subviews().count(errorBGView(host)), 1);
  EXPECT_EQ(errorBGView(host)->backgroundColor(), QColor(Qt::transparent)) << "the colour of the first show";
  zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(host, EdgeInsets{}, {});
  // This form has no detail, and has to clear the one left by the show before.
  EXPECT_EQ(error->errorDetailLabel()->text(), "");

  int runs = 0;
  zqr_showErrorViewWithInsetsMessage(host, EdgeInsets{}, "暂无内容", "详情", false, true, [&] { ++runs; });
  // The last flag before the block turns on the white style, which recolours both texts and the
  // button's border.
  EXPECT_EQ(error->errorMessageLabel()->textColor(), QColor(Qt::white));
  EXPECT_EQ(error->errorDetailLabel()->textColor(), QColor(194, 194, 194));
  EXPECT_EQ(error->reloadButton()->layer().borderColor(), QColor(Qt::white));
  zqr_showErrorViewWithInsetsMessage(host, EdgeInsets{}, "暂无内容", "详情", false, false, {});
  EXPECT_TRUE(error->reloadButton()->isHidden()) << "no block in the full form";
  // Every form the screens show keeps the reload button at its own size, centred, with
  // its title whole.
  const std::vector<std::pair<const char*, std::function<void()>>> forms = {
      {"no internet", [&] { zqr_showErrorViewForNoInternetWithRefreshBlock(host, [] {}); }},
      {"server", [&] { zqr_showErrorViewWithInsetsForServerErrorWithRefreshBlock(host, EdgeInsets{}, [] {}); }},
      {"no data", [&] { zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(host, EdgeInsets{}, [] {}); }},
      {"message", [&] { zqr_showErrorViewWithInsetsMessage(host, EdgeInsets{}, "暂无", "详情", true, false, [] {}); }},
  };
  // The forms run one after another on the same panel. The show just before hid the button, so the
  // first form also proves that it comes back.
  for (const auto& [name, show] : forms) {
    show();
    // Layout is forced first, so the frames read below are the final ones and not those left by
    // the previous form.
    host->layoutIfNeeded();
    Button* reload = error->reloadButton();
    EXPECT_FALSE(reload->isHidden()) << name;
    EXPECT_EQ(reload->frame().height(), 32) << name;
    // Either 92, the width the button is made with, or 90, the least width when it is fitted to a
    // title.
    EXPECT_TRUE(reload->frame().width() == 90 || reload->frame().width() == 92) << name << " " << reload->frame().width();
    EXPECT_EQ(reload->center().x(), 187.5) << name;
    reload->layoutIfNeeded();
    // A label narrower than its natural width would cut the title off.
    EXPECT_GE(reload->titleLabel()->frame().width(), reload->titleLabel()->intrinsicContentSize().width()) << name;
  }
  zqr_hideErrorView(host);
  EXPECT_EQ(errorBGView(host)->superview(), nullptr);
  EXPECT_EQ(zqr_ErrorView(host), error) << "kept for next time";
  // This form takes no texts: it only puts the kept panel back.
  zqr_showErrorView(host);
  EXPECT_EQ(errorBGView(host)->superview(), host);
  // The fake is installed for the whole process and has to be removed for the tests that follow.
  NetworkInfo::install(nullptr);
}

TEST_F(StatusViews, NothingHintWrapsItsMessageWithin263Points) {
  ZQNothingHintView empty(QRectF(0, 0, 375, 300), QString());
  // A null message gives no lines and so no height. The label is centred: (375 - 263) / 2 = 56.
  EXPECT_EQ(empty.msgLabel()->frame(), QRectF(56, 114, 263, 0));
  ZQNothingHintView wrapped(QRectF(0, 0, 375, 300), QString(30, QChar(0x7A7A)));
  // 263 / 12 leaves room for 21 whole characters, so 30 take two lines, each 1.2 times the font
  // size: 28.8 in all.
  EXPECT_DOUBLE_EQ(wrapped.msgLabel()->frame().height(), 2 * 12 * 1.2) << "21 characters a line, then 9";
  EXPECT_EQ(wrapped.hintImage()->frame(), QRectF(131, 0, 113, 59));
}

TEST_F(StatusViews, LoadingViewsStartStopAndHideAsTold) {
  ZQLoadingWaitingView panel(QRectF(0, 0, 375, 400));
  EXPECT_TRUE(panel.loadingImage()->isAnimating());
  EXPECT_EQ(panel.loadingImage()->animationImages().size(), 29);
  EXPECT_EQ(panel.loadingTextLabel()->center(), QPointF(187.5, 200));
  // The picture is placed from the text's centre upwards, at 157.5.
  EXPECT_EQ(panel.loadingImage()->center().y(), 200 - 6.5 - 36);
  panel.setHidden(true);
  EXPECT_FALSE(panel.loadingImage()->isAnimating());
  panel.setHidden(false);
  EXPECT_TRUE(panel.loadingImage()->isAnimating());
  // The 64 is kept free at the top and taken off the height: 667 - 64 = 603.
  ZQLoadingWaitingView::showInView(root, 64);
  EXPECT_EQ(ZQLoadingWaitingView::shareLoadingView()->frame(), QRectF(0, 64, 375, 667 - 64));
  EXPECT_EQ(ZQLoadingWaitingView::shareLoadingView()->loadingImage()->layer().speed(), 5);
  ZQLoadingWaitingView::dismissShared();
  // Dismissing detaches the shared view but keeps it for the next show; its layer speed of 0 holds
  // the animation still.
  EXPECT_EQ(ZQLoadingWaitingView::shareLoadingView()->superview(), nullptr);
  EXPECT_EQ(ZQLoadingWaitingView::shareLoadingView()->loadingImage()->layer().speed(), 0);

  auto* spinner = new ZQLoadingView(QRectF(0, 0, 40, 40));
  root->addSubview(spinner);
  spinner->stopAnimating();
  // Longer than the 2 second delay of a real stop, so a stop wrongly scheduled would have hidden
  // the view by now.
  driver->advance(3000);
  EXPECT_FALSE(spinner->isHidden()) << "not running: nothing to stop";
  spinner->startAnimating();
  // Taken right after the start. A restart 250 ms later would bring this same picture back, which
  // is what the comparison below rules out.
  const int frame = spinner->loadingImage()->currentFrame();
  driver->advance(250);
  spinner->startAnimating();
  EXPECT_NE(spinner->loadingImage()->currentFrame(), frame) << "a second start does not restart";
  spinner->stopAnimating();
  driver->advance(1000);
  // One second into the delay. The start does not cancel the pending stop, so the view still runs
  // here and stops one second later.
  spinner->startAnimating();
  EXPECT_TRUE(spinner->isAnimating());
  driver->advance(1000);
  EXPECT_FALSE(spinner->isAnimating());
  EXPECT_TRUE(spinner->isHidden()) << "stopped 2 s after the stop, a start in between notwithstanding";

  auto* scroll = new ScrollView;
  scroll->setFrame(QRectF(0, 0, 375, 400));
  scroll->setContentInset(EdgeInsets{30, 0, 10, 0});
  root->addSubview(scroll);
  auto* strip = new ZQAutoLoadingView(QRectF(0, -60, 375, 60), scroll);
  // The constructor puts the strip into the scroll view, behind whatever is added later.
  EXPECT_EQ(scroll->subviews().first(), strip);
  strip->show();
  driver->settle();
  // The top inset is set to the strip's 60 and not added to the 30, which would give 90. The
  // bottom inset is left alone.
  EXPECT_EQ(scroll->contentInset(), (EdgeInsets{60, 0, 10, 0}));
  EXPECT_TRUE(strip->loadingView()->isAnimating());
  strip->dismiss();
  driver->settle();
  EXPECT_EQ(scroll->contentInset(), (EdgeInsets{0, 0, 10, 0})) << "0, not the 30 it had";
  EXPECT_TRUE(strip->isHidden());
  EXPECT_FALSE(strip->loadingView()->isAnimating());

  ZQSubBaseView base(QRectF(0, 0, 101, 100));
  // The width is odd on purpose: the position must still come out as a whole number.
  EXPECT_EQ(base.loadingView()->frame().x(), 41);
  // Option 3 starts the animation and 2 stops it. The start has to come first, or the check after
  // the stop would prove nothing.
  base.changeViewWithOption(3);
  EXPECT_TRUE(base.loadingView()->isAnimating());
  base.changeViewWithOption(2);
  EXPECT_FALSE(base.loadingView()->isAnimating());
}

}  // namespace
}  // namespace zq::ui::test
