// The premium-picks screen opened by the router against the local service and driven by
// the test driver: the first-use aids, the card pager's loads and over-drag spinner, the
// mode switch both ways, failures, the stored first page, taps into the book detail, a
// slow background cover, and hostile replies.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/ui/Contrast.h"

#include "BoutiqueTestSupport.h"
#include "app/ui/ZQPushVCManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQEntity.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageCache.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "store/ZQBoutiqueBookApiPageHelper.h"
#include "store/ui/boutique/ZQAnimatedCollectionCell.h"
#include "store/ui/boutique/ZQAnimatedCollectionView.h"
#include "store/ui/boutique/ZQBigCoverTableViewCell.h"
#include "store/ui/boutique/ZQBoutiqueIndicateView.h"
#include "store/ui/boutique/ZQBoutiqueIntroduceView.h"
#include "store/ui/boutique/ZQBoutiqueNormalVC.h"
#include "store/ui/boutique/ZQBoutiquePictureVC.h"
#include "store/ui/boutique/ZQBoutiqueViewController.h"
#include "widgets/ui/banners/ZQNewPageControl.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"

using namespace zq;
using namespace zq::test;

namespace {

QString idsText(qint64 first, qint64 last) {
  QStringList ids;
  for (qint64 id = first; id <= last; ++id) ids << QString::number(id);
  return "[" + ids.join(',') + "]";
}

class BoutiqueScreenTest : public BoutiqueTest {
 protected:
  // Later visits: neither the introduction nor the hint.
  void skipAids() {
    UserDefaults::standard().setBool(true, kBoutiqueViewIntroduceViewDidShow);
    UserDefaults::standard().setBool(true, kBoutiqueViewIndicateViewDidShow);
  }
  qsizetype sent() { return received(kBoutiquePath).size(); }
  static ZQAnimatedCollectionView* cards(ZQBoutiqueViewController* s) { return s->pictureVC()->collectionView(); }
  static double pageWidth(ZQBoutiqueViewController* s) { return cards(s)->frame().width(); }
  // The spinner's return after a load (at least 1.2 s after a release, then 0.5 s).
  void letSpinnerReturn() {
    driver->advance(1800);
    driver->settle();
  }
  // Drags the cards past their last one by `distance` points and lets go.
  void overDrag(ZQBoutiqueViewController* s, double distance, const std::function<void()>& whileHeld = {}) {
    ZQAnimatedCollectionView* c = cards(s);
    c->setContentOffset(c->maximumContentOffset(), false);
    driver->settle();
    c->beginDragging();
    c->dragTo(QPointF(-2 * distance, 0));  // half the finger's distance past the edge
    if (whileHeld) whileHeld();
    c->endDragging(QPointF());
  }
  // Swipes the cards one page to the left, `times` times, letting each settle.
  void swipeCards(ZQBoutiqueViewController* s, int times) {
    for (int i = 0; i < times; ++i) {
      driver->drag(cards(s), QPointF(-pageWidth(s) * 0.6, 0), QPointF(-300, 0));
      driver->advance(1000);  // the pager lands on the next page
      driver->settle();
    }
  }
  int topVisibleRow(ZQBoutiqueViewController* s) {
    QList<ui::IndexPath> rows = s->normalVC()->tableView()->indexPathsForVisibleRows();
    if (rows.isEmpty()) return -1;
    return std::min_element(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.row < b.row; })->row;
  }
  bool touchable(ZQBoutiqueViewController* s) {
    return s->pictureVC()->view()->isUserInteractionEnabled() && s->normalVC()->view()->isUserInteractionEnabled();
  }
};

TEST_F(BoutiqueScreenTest, FirstVisitShowsPictureModeUnderTheIntroductionAndTheHint) {
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->pictureVC()->view()->isHidden());
  EXPECT_TRUE(screen->normalVC()->view()->isHidden());
  ZQBoutiqueIntroduceView* intro = screen->introducePageView();
  ZQBoutiqueIndicateView* hint = screen->indicatePageView();
  ASSERT_TRUE(intro && hint);
  const auto& subs = screen->view()->subviews();
  EXPECT_GT(subs.indexOf(intro), subs.indexOf(hint));
  EXPECT_GT(subs.indexOf(hint), subs.indexOf(static_cast<ui::View*>(customNavigationBar(screen))));
  EXPECT_TRUE(marks().contains("e3"));
  EXPECT_FALSE(marks().contains("e4"));

  UserDefaults& defaults = UserDefaults::standard();
  // A rightward pan and one that ends straight below its start leave the page.
  driver->pan(QPointF(100, 300), QPointF(120, 0));
  driver->pan(QPointF(200, 300), QPointF(0, 120));
  driver->settle();
  EXPECT_FALSE(intro->isHidden());
  EXPECT_FALSE(defaults.contains(kBoutiqueViewIntroduceViewDidShow));
  // Any leftward end dismisses it, whatever the vertical movement.
  driver->pan(QPointF(200, 300), QPointF(-30, 150));
  driver->settle();
  EXPECT_TRUE(intro->isHidden());
  EXPECT_TRUE(defaults.contains(kBoutiqueViewIntroduceViewDidShow));
  EXPECT_FALSE(intro->hasDidSwipeAwayBlock());

  // The hint is next: a touch stores its key at once and fades it out.
  EXPECT_FALSE(defaults.contains(kBoutiqueViewIndicateViewDidShow));
  ASSERT_TRUE(driver->tapAt(QPointF(150, 400)));
  EXPECT_TRUE(defaults.contains(kBoutiqueViewIndicateViewDidShow));
  driver->advance(300);
  driver->settle();
  EXPECT_TRUE(hint->isHidden());
  EXPECT_EQ(hint->superview(), screen->view());
  // Hidden, it lets touches through to the cards: a tap opens the book.
  ASSERT_TRUE(driver->tapAt(QPointF(150, 200)));
  driver->settle();
  EXPECT_NE(qobject_cast<ZQBBookDetailVC*>(nav->topViewController()), nullptr);
}

// A click on the introduction's back button through the window a tenth of a second after
// the screen was pushed, while it still slides in, takes the user back once the slide ends.
TEST_F(BoutiqueScreenTest, TheIntroductionsBackButtonLeavesAndComesBackNextVisit) {
  ui::Animator::setMode(ui::Animator::Mode::Timed);
  struct InstantAgain {
    ~InstantAgain() { ui::Animator::setMode(ui::Animator::Mode::Instant); }
  } instantAgain;
  ui::WindowDriver win(*driver);
  nav = new ui::NavigationController(new ZQBaseVC);
  ui::ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  auto entity = std::make_shared<ZQEntity>();
  entity->et_type = 32;
  ZQPushVCManager::pushToVCWithNav(nav, entity, 0, true);
  QPointer<ZQBoutiqueViewController> screen = qobject_cast<ZQBoutiqueViewController*>(nav->topViewController());
  ASSERT_TRUE(screen && screen->introducePageView());
  driver->advance(50);
  ASSERT_TRUE(nav->isTransitioning());
  ui::Button* back = screen->introducePageView()->backButton();
  win.click(back->convertPointTo(back->bounds().center(), nullptr));
  driver->advance(1000);
  driver->settle();
  EXPECT_FALSE(nav->isTransitioning());
  EXPECT_NE(nav->topViewController(), screen.data());
  EXPECT_EQ(nav->viewControllers().size(), 1);
  ui::Animator::setMode(ui::Animator::Mode::Instant);
  EXPECT_FALSE(UserDefaults::standard().contains(kBoutiqueViewIntroduceViewDidShow));
  ZQBoutiqueViewController* again = open();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->introducePageView(), nullptr);
  EXPECT_FALSE(again->introducePageView()->isHidden());
}

TEST_F(BoutiqueScreenTest, CardsLoadPageByPageAndTheLastCardAsksForMore) {
  skipAids();
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ZQBoutiquePictureVC* picture = screen->pictureVC();
  EXPECT_EQ(sent(), 1);
  EXPECT_EQ(picture->dataSource().size(), 20);
  EXPECT_EQ(screen->normalVC()->dataSource().size(), 20);
  EXPECT_EQ(picture->pageControl()->numberOfPages(), 20);
  EXPECT_EQ(picture->pageControl()->pageNumLabel()->text(), "1/20");
  EXPECT_FALSE(picture->pageControl()->isHidden()) << "shown with the first page";

  ASSERT_NE(driver->cellAt(cards(screen), ui::IndexPath{0, 19}), nullptr);
  ASSERT_TRUE(idle());
  EXPECT_EQ(sent(), 2);
  EXPECT_TRUE(hasParams(lastParams(kBoutiquePath), {{"p", 1}, {"ids", idsText(2021, 2040)}}));
  EXPECT_EQ(picture->dataSource().size(), 40);
  EXPECT_EQ(cards(screen)->numberOfItemsInSection(0), 40);
  EXPECT_EQ(picture->pageControl()->pageNumLabel()->text(), "20/40");
  // The counter and the background follow the card nearest the centre before a swipe settles.
  const double w = pageWidth(screen);
  cards(screen)->setContentOffset(QPointF(19 * w + w / 2 + 1, 0), false);
  EXPECT_EQ(picture->pageControl()->currentPage(), 20);
  EXPECT_EQ(picture->currentCoverUrl(), picture->dataSource().at(20)->cover);
}

TEST_F(BoutiqueScreenTest, OverDragSpinnerLoadsOnlyBeyondItsThresholdAndStaysAtLeastAWhile) {
  skipAids();
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ZQBoutiquePictureVC* picture = screen->pictureVC();
  ui::ImageView* spinner = picture->loadingImageView();
  const QPointF home = picture->originalCenter();
  // The last card's own request is refused: a tip, no error view, and the cards stay at 20.
  failNext(kBoutiquePath, QStringLiteral("code=1"));
  ASSERT_NE(driver->cellAt(cards(screen), ui::IndexPath{0, 19}), nullptr);
  ASSERT_TRUE(idle());
  EXPECT_EQ(sent(), 2);
  EXPECT_EQ(picture->dataSource().size(), 20);
  EXPECT_FALSE(zqr_ErrorView(picture->view())->superview());
  letSpinnerReturn();
  ASSERT_FALSE(picture->isLoading());

  // 30 points past the last card: the spinner slides in 30 and turns −30/52 of half a turn.
  overDrag(screen, 30, [&] {
    EXPECT_DOUBLE_EQ(spinner->center().x(), home.x() - 30);
    const double angle = std::atan2(spinner->transform().m12(), spinner->transform().m11());
    EXPECT_NEAR(angle, -30.0 / 52 * M_PI, 1e-6);
  });
  driver->advance(1500);
  ASSERT_TRUE(idle());
  EXPECT_EQ(sent(), 2);
  EXPECT_FALSE(picture->isLoading());

  // Beyond 52 points: held 52 in, spinning, and the next books are asked for.
  overDrag(screen, 70, [&] { EXPECT_DOUBLE_EQ(spinner->center().x(), home.x() - 52); });
  driver->advance(16);
  EXPECT_TRUE(picture->isLoading());
  EXPECT_TRUE(spinner->layer().animationKeys().contains("rotate"));
  ASSERT_TRUE(idle());
  EXPECT_EQ(sent(), 3);
  EXPECT_TRUE(hasParams(lastParams(kBoutiquePath), {{"ids", idsText(2021, 2040)}}));
  EXPECT_EQ(picture->dataSource().size(), 40);
  // The page came at once, yet the spinner stays in view 1.2 s from the release.
  driver->advance(900);
  driver->settle();
  EXPECT_TRUE(picture->isLoading());
  EXPECT_DOUBLE_EQ(spinner->center().x(), home.x() - 52);
  letSpinnerReturn();
  EXPECT_FALSE(picture->isLoading());
  EXPECT_EQ(spinner->center(), home);
  EXPECT_TRUE(spinner->layer().animationKeys().isEmpty());
}

TEST_F(BoutiqueScreenTest, TheEndOfTheListRequestsNothingAndSaysSo) {
  skipAids();
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ZQBoutiquePictureVC* picture = screen->pictureVC();
  // 50 ids on page 1, 10 on page 2, then an empty page 3.
  for (int last : {19, 39, 49, 59}) {
    ASSERT_NE(driver->cellAt(cards(screen), ui::IndexPath{0, last}), nullptr) << last;
    ASSERT_TRUE(idle());
    letSpinnerReturn();
  }
  EXPECT_EQ(sent(), 5);
  EXPECT_EQ(picture->dataSource().size(), 60);
  EXPECT_TRUE(picture->isLoadedAllData());
  EXPECT_TRUE(screen->boutiqueBookApiPageHelper()->isFinished);

  overDrag(screen, 70);
  driver->advance(1000);
  driver->settle();
  EXPECT_TRUE(picture->isLoading());
  EXPECT_EQ(driver->findByText(QStringLiteral("已全部加载完，没有更多了")), nullptr);
  driver->advance(250);
  driver->settle();
  EXPECT_NE(driver->findByText(QStringLiteral("已全部加载完，没有更多了")), nullptr);
  letSpinnerReturn();
  EXPECT_EQ(sent(), 5);
  EXPECT_FALSE(picture->isLoading());
}

TEST_F(BoutiqueScreenTest, SwitchingKeepsTheCurrentBookBothWays) {
  skipAids();
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  swipeCards(screen, 7);
  ASSERT_TRUE(screen->currentIndexPath());
  const int rested = screen->currentIndexPath()->row;
  ASSERT_GE(rested, 3);
  EXPECT_EQ(cards(screen)->contentOffset().x(), rested * pageWidth(screen));
  const qsizetype marksBefore = marks().size();

  // To the list at the centred card: mode 1 and "e4" before the animation.
  ASSERT_TRUE(driver->tap(screen->switchBtn())) << driver->lastFailure().toStdString();
  EXPECT_EQ(UserDefaults::standard().integerForKey(kBoutiqueViewDisplayMode), 1);
  EXPECT_EQ(marks().mid(marksBefore), QStringList{"e4"});
  driver->settle();
  EXPECT_FALSE(screen->normalVC()->view()->isHidden());
  EXPECT_TRUE(screen->pictureVC()->view()->isHidden());
  EXPECT_EQ(topVisibleRow(screen), rested);
  auto* row = qobject_cast<ZQBigCoverTableViewCell*>(
      screen->normalVC()->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, rested}));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->coverImageView()->alpha(), 0);
  driver->advance(110);
  driver->settle();
  EXPECT_EQ(row->coverImageView()->alpha(), 1);
  EXPECT_TRUE(touchable(screen));
  EXPECT_EQ(customNavigationBar(screen)->barTintColor(), QColor(37, 191, 160));

  // Back, without touching the list: the same card again, its cover at rest and its panel in place.
  ASSERT_TRUE(driver->tap(screen->switchBtn()));
  driver->settle();
  EXPECT_FALSE(screen->pictureVC()->view()->isHidden());
  EXPECT_DOUBLE_EQ(cards(screen)->contentOffset().x(), rested * pageWidth(screen));
  auto* card = qobject_cast<ZQAnimatedCollectionCell*>(cards(screen)->cellForItemAtIndexPath(ui::IndexPath{0, rested}));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->imageOffSet(), 0);
  EXPECT_DOUBLE_EQ(card->detailView()->frame().top(), card->imageScrollView()->frame().bottom());
  EXPECT_TRUE(screen->pictureVC()->isAllowSubViewScroll());
  EXPECT_TRUE(touchable(screen));
  EXPECT_EQ(UserDefaults::standard().integerForKey(kBoutiqueViewDisplayMode), 0);
  EXPECT_EQ(marks().last(), "e3");
}

TEST_F(BoutiqueScreenTest, AfterAListDragPictureModeOpensAtTheTopVisibleRow) {
  skipAids();
  UserDefaults::standard().setInteger(1, kBoutiqueViewDisplayMode);
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->pictureVC()->view()->isHidden());
  EXPECT_TRUE(marks().contains("e4"));
  ui::TableView* table = screen->normalVC()->tableView();
  const double rowHeight = table->rectForRowAtIndexPath(ui::IndexPath{0, 0}).height();
  struct Case {
    double offset;  // list offset when switching
    int card;       // where picture mode opens
  };
  // Row 3 begins at 64 (at the bar's bottom) or 14 pt higher (partly under the bar).
  const Case cases[] = {{3 * rowHeight, 3}, {3 * rowHeight + 50, 4}};
  for (const Case& c : cases) {
    if (screen->pictureVC()->view()->isHidden() == false) {
      ASSERT_TRUE(driver->tap(screen->switchBtn()));
      driver->settle();
    }
    driver->dragTo(table, QPointF(0, c.offset));
    EXPECT_FALSE(screen->currentIndexPath());
    ASSERT_TRUE(driver->tap(screen->switchBtn()));
    driver->settle();
    EXPECT_DOUBLE_EQ(cards(screen)->contentOffset().x(), c.card * pageWidth(screen)) << c.offset;
    EXPECT_TRUE(touchable(screen));
  }
}

TEST_F(BoutiqueScreenTest, SwitchingDuringALoadOrWithNothingLoaded) {
  skipAids();
  control(*service, QStringLiteral("/_test/fail?path=%1&times=1&hold=1").arg(kBoutiquePath));
  ZQBoutiqueViewController* screen = open(false);
  ASSERT_NE(screen, nullptr);
  const qsizetype marksBefore = marks().size();
  // Nothing loaded yet: the modes and the bar change, nothing is stored or marked.
  ASSERT_TRUE(driver->tap(screen->switchBtn()));
  driver->settle();
  EXPECT_FALSE(screen->normalVC()->view()->isHidden());
  EXPECT_TRUE(screen->pictureVC()->view()->isHidden());
  EXPECT_FALSE(UserDefaults::standard().contains(kBoutiqueViewDisplayMode));
  EXPECT_EQ(marks().size(), marksBefore);
  // The load still reaches both modes; the hidden cards are not told.
  control(*service, QStringLiteral("/_test/release?path=") + kBoutiquePath);
  ASSERT_TRUE(idle());
  EXPECT_EQ(screen->normalVC()->dataSource().size(), 20);
  EXPECT_EQ(screen->normalVC()->tableView()->numberOfRowsInSection(0), 20);
  EXPECT_EQ(screen->pictureVC()->dataSource().size(), 20);

  // A switch while the next load runs happens at once; that load reaches both modes too.
  ASSERT_TRUE(driver->tap(screen->switchBtn()));
  driver->settle();
  control(*service, QStringLiteral("/_test/fail?path=%1&times=1&hold=1").arg(kBoutiquePath));
  ASSERT_NE(driver->cellAt(cards(screen), ui::IndexPath{0, 19}), nullptr);
  driver->settle();  // the last card's request goes out
  ASSERT_TRUE(driver->tap(screen->switchBtn()));
  driver->settle();
  EXPECT_FALSE(screen->normalVC()->view()->isHidden());
  control(*service, QStringLiteral("/_test/release?path=") + kBoutiquePath);
  ASSERT_TRUE(idle());
  EXPECT_EQ(screen->normalVC()->tableView()->numberOfRowsInSection(0), 40);
  EXPECT_EQ(screen->pictureVC()->dataSource().size(), 40);
  EXPECT_TRUE(touchable(screen));
}

TEST_F(BoutiqueScreenTest, AFailedFirstLoadShowsBothErrorStatesAndRetries) {
  skipAids();
  failNext(kBoutiquePath, QStringLiteral("status=500"));
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ui::View* pictureHost = screen->pictureVC()->view();
  ui::View* listHost = screen->normalVC()->view();
  EXPECT_TRUE(zqr_ErrorView(pictureHost)->superview());
  EXPECT_TRUE(zqr_ErrorView(listHost)->superview());
  EXPECT_TRUE(driver->findAll<ZQErrorView>().size() >= 1);
  EXPECT_EQ(driver->findByText(QStringLiteral("获取数据失败")) != nullptr, true);
  save("error_first_load_375x667");

  ASSERT_TRUE(driver->tap(zqr_ErrorView(pictureHost)->reloadButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(idle());
  EXPECT_EQ(screen->pictureVC()->dataSource().size(), 20);
  EXPECT_FALSE(zqr_ErrorView(pictureHost)->superview());
  EXPECT_FALSE(zqr_ErrorView(listHost)->superview());
}

TEST_F(BoutiqueScreenTest, AStoredFirstPageServesTheNextVisitWithoutARequest) {
  skipAids();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(sent(), 1);
  clock->advance(2 * 3600 * 1000);
  ZQBoutiqueViewController* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(sent(), 1);
  EXPECT_EQ(again->pictureVC()->dataSource().size(), 20);
  EXPECT_EQ(again->normalVC()->dataSource().size(), 20);
}

TEST_F(BoutiqueScreenTest, CardAndRowTapsOpenTheBookDetailAndNeverPlay) {
  skipAids();
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(driver->tapAt(QPointF(180, 200)));
  driver->settle();
  auto* detail = qobject_cast<ZQBBookDetailVC*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookDetail()->bId, 2001);
  EXPECT_FALSE(screensPlayManager().isAboutPlay());
  nav->popViewController(false);
  driver->settle();

  ASSERT_TRUE(driver->tap(screen->switchBtn()));
  driver->settle();
  ui::TableViewCell* row = driver->cellAt(screen->normalVC()->tableView(), ui::IndexPath{0, 2});
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(driver->tap(row));
  driver->settle();
  detail = qobject_cast<ZQBBookDetailVC*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookDetail()->bId, 2003);
  EXPECT_FALSE(screensPlayManager().isAboutPlay());
}

TEST_F(BoutiqueScreenTest, AHeldBackCoverNeverReplacesTheNewerBackground) {
  skipAids();
  // The first card's big cover (also asked for by the card itself) is held back until the
  // second card's background is shown; no earlier test's copy is kept.
  ImageCache::shared().clearMemory();
  ImageCache::shared().clearDisk();
  const QString heldCover = QStringLiteral("/files/images/cover-1_600x600.bmp");
  control(*service, QStringLiteral("/_test/fail?path=") + heldCover + QStringLiteral("&times=2&hold=1"));
  // Not waited for until nothing is in flight: the held cover stays in flight.
  ZQBoutiqueViewController* screen = open(false);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return arrived(heldCover) >= 1;
  }));
  ZQBoutiquePictureVC* picture = screen->pictureVC();
  swipeCards(screen, 1);
  EXPECT_TRUE(picture->currentCoverUrl().endsWith("cover-2.bmp"));
  ui::ImageView* blur = picture->blurImageView();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !blur->image().isNull();
  }));
  // The held cover arrives and is blurred, or is dropped: the background stays red.
  release(heldCover);
  ASSERT_TRUE(spinUntil([&] { return received(heldCover).size() >= 1; }));
  ASSERT_TRUE(spinUntilQuiet());
  driver->settle();
  const QImage pixels = blur->image().pixels();
  const QColor middle = pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
  EXPECT_GT(middle.red(), middle.blue());
}

TEST_F(BoutiqueScreenTest, HostileBooksCrashNothing) {
  skipAids();
  QStringList names;
  for (int i = 0; i < 200; ++i) names << QStringLiteral("主播%1").arg(i);
  const QJsonArray list{
      QJsonObject{{"id", "abc"}, {"name", QJsonValue()}, {"cover", QJsonValue()}, {"announcer", names.join("，")},
                  {"desc", QString(10000, QChar(0x4e66))}, {"typeName", QString(40, 'T')}},
      QJsonObject{{"id", QJsonValue()}, {"author", 7}, {"announcer", QJsonArray{1, 2}}},
      QJsonObject{},
  };
  const QJsonObject reply{{"status", 0}, {"ids", QJsonArray{"x", QJsonValue(), 3}}, {"list", list}};
  // Stored as the first page (too long for a scripted reply): parsed as if it had come.
  ZQBoutiqueBookApiPageHelper(20).cacheDataWithJsonObject(reply);
  ZQBoutiqueViewController* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->pictureVC()->dataSource().size(), 3);
  auto* card = qobject_cast<ZQAnimatedCollectionCell*>(driver->cellAt(cards(screen), ui::IndexPath{0, 0}));
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->announcerLabel()->text().startsWith(QStringLiteral("主播: 主播0")));
  EXPECT_TRUE(card->announcerLabel()->text().endsWith(QStringLiteral(" 等")));
  save("hostile_picture_375x667");
  {
    // A card without a cover keeps a dark ground under its white texts.
    const QImage shot = driver->render();
    const double scale = shot.width() / 375.0;
    const QRectF at = card->announcerLabel()->convertRectTo(card->announcerLabel()->bounds(), nullptr);
    const QRect px(QPoint(int(at.left() * scale), int(at.top() * scale)), QSize(int(at.width() * scale), int(at.height() * scale)));
    EXPECT_GE(ui::contrastRatio(ui::meanLuminance(shot, px), QColor(Qt::white)), 4.5) << "under 主播";
  }
  ASSERT_TRUE(driver->tap(screen->switchBtn()));
  driver->settle();
  auto* row = qobject_cast<ZQBigCoverTableViewCell*>(driver->cellAt(screen->normalVC()->tableView(), ui::IndexPath{0, 0}));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->announcerLabel()->text().startsWith(QStringLiteral("主播0")));
  EXPECT_EQ(row->playCharacterLabel()->text(), QStringLiteral(" 等播 "));
  EXPECT_LE(row->contentLabel()->frame().height(), 3 * 30);
  save("hostile_list_375x667");
  // A book whose id is no number opens book 0.
  ASSERT_TRUE(driver->tap(row));
  driver->settle();
  auto* detail = qobject_cast<ZQBBookDetailVC*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookDetail()->bId, 0);
}

}  // namespace
