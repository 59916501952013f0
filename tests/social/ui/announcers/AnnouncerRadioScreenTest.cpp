// The announcer radio screen through the test driver against the local service: its view
// states with the own bar's fade, the announcer strip, the sections, the pull-down reload,
// the hottest/newest switch and the footer, its taps, and a hostile batch.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "social/ui/announcers/ZQAnnouncerRadioVC.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/announcers/ZQHotAnnouncerVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "store/ui/categories/RadioTestSupport.h"
#include "store/ui/categories/ZQRadioCategoryView.h"
#include "store/ui/categories/ZQRadioVCModel.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::announcer_radio_screen_test {
namespace {

using Footer = ZQRefreshFooter::State;
// One load sends one request here, which the pull-down test counts. Holding or failing this path
// therefore steers a whole load.
const QString kRadioGatewayPath = QStringLiteral("/zzharu/gateway/batchOperation.action");
// Scripted apart from the batch, so a load can succeed as a whole and still bring no categories.
const QString kRadioBookTypePath = QStringLiteral("/zzharu/bookclient/ClientGetBookType.action");
// The tip for a load asked for while the network detail is 0.
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");

class AnnouncerRadioScreenTest : public SocialUiTest {
 protected:
  // The batch's lines: `anns` announcers and `pros` programmes in each list.
  void scriptBatch(int anns, int pros) {
    // failNext also serves good answers: the rule decides the reply, and contentRule supplies a
    // list as its content.
    failNext(kAnnouncersPath, contentRule(replyWithList(announcers(4001, anns))));
    // Two answers, because one load asks this path for the hottest and for the newest list. A
    // single one would leave the second list unscripted.
    answerRequests(*service, kProgrammesPath, replyWithList(programmes(201, pros)), 2);
  }
  // A screen of a fresh start: nothing of an earlier opening cached.
  ZQAnnouncerRadioVC* open() {
    // Replies have to be scripted before this helper runs, since opening starts the load. Without
    // the cleaning, a page stored by an earlier opening in the same test could answer in their
    // place.
    ZQRadioVCModel(nullptr).cleanRadioCacheTable();
    auto* screen = new ZQAnnouncerRadioVC;
    showPushed(screen);
    settleLoad();
    return screen;
  }
  // Waits for the replies first and then lets the driver settle what they changed on screen. A
  // request that is still held has to be released before this, or it stays in flight.
  void settleLoad() {
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
  }
  double alphaOf(ZQAnnouncerRadioVC* s) { return s->navBarBgV()->alpha(); }
  void scrollTo(ZQAnnouncerRadioVC* s, double y) {
    // Moves the offset and nothing else, so an alpha read afterwards shows that the screen follows
    // scrolling by itself. It starts no reload, because that hangs on the deceleration callback,
    // which the pull-down tests call themselves.
    s->contentTV()->setContentOffset(QPointF(0, y));
    driver->settle();
  }
  QList<ZQAnnouncerView*> shownBadges(ZQAnnouncerRadioVC* s) {
    QList<ZQAnnouncerView*> out;
    for (int i = 0; i < ZQAnnouncerRadioVC::kBadgeCount; ++i) {
      // Badges carry the tags from 1001 upwards in strip order, so index i of the result is the
      // announcer at i. A tag without a view gives null, and a badge left over from a longer list
      // is hidden; both are skipped.
      auto* badge = qobject_cast<ZQAnnouncerView*>(s->annScrollV()->viewWithTag(1001 + i));
      if (badge && !badge->isHidden()) out << badge;
    }
    return out;
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
};

// One screen goes through loading, content, fade, a failed reload and the back button. Each part
// starts from the offset and state the part before it left.
TEST_F(AnnouncerRadioScreenTest, StatesSetTheBarAndTheFadeFollowsTheOffset) {
  // Held before the screen exists, so the load cannot finish before state 2 is checked. For the
  // same reason the screen is pushed by hand: open() would wait for the load.
  holdNext(kRadioGatewayPath);
  auto* screen = new ZQAnnouncerRadioVC;
  showPushed(screen);
  // Loading: state 2, an opaque bar over the loading view.
  EXPECT_EQ(screen->viewShowType(), 2);
  // The state number picks the visible view: 2 is the loading view, 1 the table and 3 the error
  // view, with the table hidden in 2 and 3.
  EXPECT_FALSE(screen->dataLoadingV()->isHidden());
  EXPECT_TRUE(screen->contentTV()->isHidden());
  EXPECT_EQ(alphaOf(screen), 1);
  EXPECT_EQ(screen->navBarV()->frame(), QRectF(0, 20, 375, 44));
  // Measured from the bar, whose top is at 20, the background starts at 20 − 20 = 0. Its height of
  // 64 is the 20 above the bar plus the bar's 44.
  EXPECT_EQ(screen->navBarBgV()->frame(), QRectF(0, -20, 375, 64));
  save(QStringLiteral("radio_loading_375"));
  release(kRadioGatewayPath);
  settleLoad();
  EXPECT_EQ(screen->viewShowType(), 1);
  EXPECT_FALSE(screen->contentTV()->isHidden());
  EXPECT_TRUE(screen->dataLoadingV()->isHidden());
  // The loaded table rests at offset 0, where the bar's background is fully clear.
  EXPECT_EQ(alphaOf(screen), 0);
  EXPECT_EQ(screen->contentTV()->tableHeaderView()->frame().height(), 375 * 0.8);
  save(QStringLiteral("radio_375"));

  // Alpha is the offset divided by 64, held between 0 and 1: 32 / 64 = 0.5 and 16 / 64 = 0.25,
  // while 200 stays at 1 and −20 at 0. The last pair comes after larger offsets, so the fade is
  // also seen going back.
  for (const auto& [offset, alpha] : {std::pair{32.0, 0.5}, std::pair{64.0, 1.0}, std::pair{200.0, 1.0},
                                      std::pair{-20.0, 0.0}, std::pair{16.0, 0.25}}) {
    scrollTo(screen, offset);
    EXPECT_DOUBLE_EQ(alphaOf(screen), alpha) << offset;
  }
  scrollTo(screen, 120);
  save(QStringLiteral("radio_scrolled_375"));
  // Each appearance applies the fade again.
  screen->navBarBgV()->setAlpha(0);
  // The alpha was set to 0 by hand while the offset stayed at 120. Only working it out again from
  // the offset can bring it back to 1.
  screen->viewWillAppear(false);
  EXPECT_DOUBLE_EQ(alphaOf(screen), 1);

  // A failed load with categories keeps the content and tips.
  failNext(kRadioGatewayPath, QStringLiteral("code=7"));
  // Moving the offset does not reload by itself; the decision falls when deceleration begins, so
  // the callback is called directly. 40 points is past the limit of 30.
  screen->contentTV()->setContentOffset(QPointF(0, -40));
  screen->scrollViewWillBeginDecelerating(screen->contentTV());
  settleLoad();
  EXPECT_EQ(screen->viewShowType(), 1);
  EXPECT_TRUE(tipShows(QStringLiteral("操作失败")));
  // The back button leaves.
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
  driver->settle();
  // The popped screen may be gone by now, so its pointer is compared and not followed.
  EXPECT_NE(nav->topViewController(), screen);
}

// Three causes end in state 3, and in two of them the batch itself is answered. What decides is
// whether usable categories arrived, not whether the request succeeded.
TEST_F(AnnouncerRadioScreenTest, WithoutCategoriesTheErrorViewReloads) {
  struct Case {
    const char* name;
    QString path, rule;
  };
  const Case cases[] = {
      {"a failed batch", kRadioGatewayPath, QStringLiteral("code=7")},
      {"no category", kRadioBookTypePath, contentRule(replyWithList({}))},
      {"categories not a list", kRadioBookTypePath, contentRule(QStringLiteral(R"({"status":0,"list":{"id":1}})"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failNext(c.path, c.rule);
    // The round before ended with a good reload that stored its categories. open() cleans them
    // away, otherwise they could keep this round out of the error state.
    ZQAnnouncerRadioVC* screen = open();
    EXPECT_EQ(screen->viewShowType(), 3);
    EXPECT_FALSE(screen->dataErrorV()->isHidden());
    EXPECT_TRUE(screen->contentTV()->isHidden());
    EXPECT_EQ(alphaOf(screen), 1);
    EXPECT_EQ(screen->dataErrorV()->errorMessageLabel()->text(), QStringLiteral("获取数据失败"));
    EXPECT_EQ(screen->dataErrorV()->errorDetailLabel()->text(), QStringLiteral("请检查移动或WIFI网络，或去收听已下载内容"));
    // One picture is enough for the three rounds. The name is turned into a std::string because
    // comparing two char pointers would compare addresses.
    if (std::string(c.name) == "a failed batch") save(QStringLiteral("radio_failed_375"));
    // A stored empty category list is fresh for a day and would answer the reload alone.
    ZQRadioVCModel(nullptr).cleanRadioCacheTable();
    // The reload's batch is held until the loading state has been seen.
    holdNext(kRadioGatewayPath);
    // The scripted fault was used up by the opening, so this request gets a normal answer and the
    // screen reaches state 1.
    ASSERT_TRUE(driver->tap(screen->dataErrorV()->reloadButton()))
        << driver->lastFailure().toStdString() << driver->dumpTree().toStdString();
    EXPECT_EQ(screen->viewShowType(), 2);
    release(kRadioGatewayPath);
    settleLoad();
    EXPECT_EQ(screen->viewShowType(), 1);
    // Takes the old screen down before the next round pushes its own. The screen pointer must not
    // be used after this.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

// Each round opens a new screen for one device and one number of announcers. The round with eleven
// also reloads with three, to see badges disappear.
TEST_F(AnnouncerRadioScreenTest, TheStripShowsUpToTenBadgesAndHidesTheRestOnAReload) {
  const DeviceProfile tablet = DeviceProfile::tablet768x1024();
  struct Case {
    bool tablet;
    int count;
    int shown;
    double width;
  };
  // n × 54 + 24 + (n − 1) × spacing, never under the strip's width.
  const Case cases[] = {{false, 3, 3, 375}, {false, 10, 10, 699}, {false, 11, 10, 699},
                        {true, 3, 3, 768}, {true, 10, 10, 834}};
  for (const Case& c : cases) {
    // Adding 100 for the tablet keeps the traces apart: 3 is the phone and 103 the tablet with the
    // same count.
    SCOPED_TRACE(c.count + (c.tablet ? 100 : 0));
    // Set in every round and before the screen is made, because the phone rounds would otherwise
    // depend on what ran before them.
    useProfile(c.tablet ? tablet : savedProfile);
    failNext(kAnnouncersPath, contentRule(replyWithList(announcers(4001, c.count))));
    ZQAnnouncerRadioVC* screen = open();
    // The strip belongs to this row, so the row has to be there before annScrollV is read.
    ASSERT_TRUE(driver->cellAt(screen->contentTV(), {0, 1}));
    ASSERT_TRUE(screen->annScrollV());
    const double spacing = c.tablet ? 30 : 15;
    EXPECT_EQ(ZQAnnouncerRadioVC::spacing(), spacing);
    // That is 375 × 0.8 = 300 on the phone and 768 × 0.7 = 537.6 on the tablet.
    EXPECT_EQ(screen->headerViewHeight(), Device::profile().width * (c.tablet ? 0.7 : 0.8));
    const auto badges = shownBadges(screen);
    ASSERT_EQ(badges.size(), c.shown);
    for (int i = 0; i < c.shown; ++i) {
      // The step is the badge width plus the spacing, after a margin of 12. The tenth badge on the
      // phone starts at 69 × 9 + 12 = 633 and ends at 687, which leaves 12 up to the content width
      // of 699.
      EXPECT_EQ(badges[i]->frame(), QRectF((54 + spacing) * i + 12, 15, 54, 74)) << i;
      EXPECT_EQ(badges[i]->nickLabel()->text(), QStringLiteral("主播%1").arg(i + 1));
    }
    EXPECT_EQ(screen->annScrollV()->contentSize(), QSizeF(c.width, 103));
    if (c.count == 11) {
      // A reload with three: the other badges go.
      failNext(kAnnouncersPath, contentRule(replyWithList(announcers(5001, 3))));
      screen->contentTV()->setContentOffset(QPointF(0, -31));
      screen->scrollViewWillBeginDecelerating(screen->contentTV());
      settleLoad();
      EXPECT_EQ(shownBadges(screen).size(), 3);
      // The reload's ids start at 5001, so this shows that the first badge was filled again and
      // not merely left visible.
      EXPECT_EQ(shownBadges(screen).at(0)->announcer()->aId, 5001);
      EXPECT_EQ(screen->annScrollV()->contentSize().width(), 375);
    }
  }
}

TEST_F(AnnouncerRadioScreenTest, AStaleCacheAnswersFirstAndTheServerAfter) {
  failNext(kAnnouncersPath, contentRule(replyWithList(announcers(4001, 3))));
  // Fills the store with announcers 4001 to 4003. The second screen is built by hand below,
  // because open() would clean the store first.
  open();
  // A day later the stored page shows at once and the server's answer replaces it.
  driver->advance(86400 * 1000 + 1000);
  // While the batch is held, whatever shows can only have come from the store. That keeps the two
  // answers apart.
  holdNext(kRadioGatewayPath);
  failNext(kAnnouncersPath, contentRule(replyWithList(announcers(5001, 11))));
  auto* screen = new ZQAnnouncerRadioVC;
  showPushed(screen);
  // Checked without waiting for any reply: with a stored page, even a stale one, the screen goes
  // straight to the content.
  EXPECT_EQ(screen->viewShowType(), 1);
  ASSERT_TRUE(driver->cellAt(screen->contentTV(), {0, 1}));
  EXPECT_EQ(shownBadges(screen).size(), 3);
  EXPECT_EQ(shownBadges(screen).at(0)->announcer()->aId, 4001);
  release(kRadioGatewayPath);
  settleLoad();
  EXPECT_EQ(shownBadges(screen).size(), 10);
  EXPECT_EQ(shownBadges(screen).at(0)->announcer()->aId, 5001);
}

TEST_F(AnnouncerRadioScreenTest, PullingDownBeyondThirtyPointsReloadsWithTheIndicator) {
  ZQAnnouncerRadioVC* screen = open();
  // Opening has already sent a batch, so later counts are compared with this number and not with
  // zero.
  const int batches = int(received(kRadioGatewayPath).size());
  // Exactly 30 points is not enough; the limit itself is excluded, and 31 below is the first whole
  // value that reloads.
  screen->contentTV()->setContentOffset(QPointF(0, -30));
  screen->scrollViewWillBeginDecelerating(screen->contentTV());
  settleLoad();
  EXPECT_EQ(int(received(kRadioGatewayPath).size()), batches);
  EXPECT_TRUE(screen->loadingView()->isHidden());

  holdNext(kRadioGatewayPath);
  screen->contentTV()->setContentOffset(QPointF(0, -31));
  screen->scrollViewWillBeginDecelerating(screen->contentTV());
  EXPECT_FALSE(screen->loadingView()->isHidden());
  EXPECT_EQ(screen->viewShowType(), 1);  // the content stays meanwhile
  save(QStringLiteral("radio_pulled_375"));
  release(kRadioGatewayPath);
  settleLoad();
  EXPECT_EQ(int(received(kRadioGatewayPath).size()), batches + 1);
  // The indicator goes two seconds after the answer.
  driver->advance(2100);
  EXPECT_TRUE(screen->loadingView()->isHidden());
}

// Row counts stand for the sections here: a section whose list is empty reports 0 rows, its title
// included.
TEST_F(AnnouncerRadioScreenTest, SectionsFollowTheListsAndTheSwitchLoadsWhatIsMissing) {
  // No announcers: no first section at all.
  failNext(kAnnouncersPath, contentRule(replyWithList({})));
  ZQAnnouncerRadioVC* screen = open();
  EXPECT_EQ(screen->contentTV()->numberOfRowsInSection(0), 0);
  // The first screen has to go before the second part scripts its own replies and opens another.
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();

  // Announcers but no programmes: no gap row, and "热门" shows nothing.
  answerRequests(*service, kProgrammesPath, replyWithList({}), 2);
  screen = open();
  // The title and the strip. The gap row would be the third and comes only with programmes to
  // separate from.
  EXPECT_EQ(screen->contentTV()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(screen->contentTV()->numberOfRowsInSection(1), 0);
}

TEST_F(AnnouncerRadioScreenTest, TheSwitchBetweenHottestAndNewest) {
  ZQAnnouncerRadioVC* screen = open();
  ui::TableView* table = screen->contentTV();
  // Scrolls the second section's title row into view. The two buttons are read only after that row
  // is there.
  scrollTo(screen, 250);
  ASSERT_TRUE(driver->cellAt(table, {1, 0}));
  ui::Button* hot = screen->hotestBtn();
  ui::Button* fresh = screen->newestBtn();
  ASSERT_TRUE(hot && fresh);
  // The buttons touch: 277 + 44 = 321, which is where the second one starts, and that one ends 10
  // before the edge.
  EXPECT_EQ(hot->frame(), QRectF(375 - 98, 15, 44, 16));
  EXPECT_EQ(fresh->frame(), QRectF(375 - 54, 15, 44, 16));
  EXPECT_TRUE(hot->isSelected());
  EXPECT_FALSE(screen->hotestBtnBgView()->isHidden());
  EXPECT_TRUE(screen->newestBtnBgView()->isHidden());
  const int hottest = int(screen->vcModel()->hottestRecommendPros().size());
  ASSERT_GT(hottest, 0);
  // One row more than there are programmes, for the title.
  EXPECT_EQ(table->numberOfRowsInSection(1), hottest + 1);

  // The batch's newest list is held: "最新" switches at once.
  ASSERT_FALSE(screen->vcModel()->newestRecommendPros().isEmpty());
  // Taken before the tap, to prove that switching to a list already held sends no request.
  const int sent = int(received(kProgrammesPath).size());
  ASSERT_TRUE(driver->tap(fresh)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(fresh->isSelected());
  EXPECT_FALSE(hot->isSelected());
  EXPECT_FALSE(screen->newestBtnBgView()->isHidden());
  EXPECT_EQ(screen->vcModel()->recommendProType(), 2);
  EXPECT_EQ(int(received(kProgrammesPath).size()), sent);
  save(QStringLiteral("radio_newest_375"));

  // An empty page ends the list; switching resets the footer.
  failNext(kProgrammesPath, contentRule(replyWithList({})));
  ZQRefreshFooter* f = footer(table);
  f->beginRefreshing();
  // Waits for the footer to leave its refreshing state, whatever it changes to, so a wrong end
  // state fails in the next check instead of as a timeout.
  ASSERT_TRUE(driver->runUntil([&] { return f->state() != Footer::Refreshing; }));
  EXPECT_EQ(f->state(), Footer::NoMoreData);
  ASSERT_TRUE(driver->tap(hot));
  driver->settle();
  EXPECT_TRUE(hot->isSelected());
  // The end belonged to the newest list. Kept over the switch, it would block loading more of the
  // hottest one.
  EXPECT_EQ(f->state(), Footer::Idle);
  // Load more offline: the tip.
  network->setDetail(0);
  // Without a network the footer must still stop refreshing, or the wait below would never be met.
  f->beginRefreshing();
  ASSERT_TRUE(driver->runUntil([&] { return f->state() != Footer::Refreshing; }));
  EXPECT_TRUE(tipShows(kNoNetwork));
  network->setDetail(2);
}

TEST_F(AnnouncerRadioScreenTest, EmptyListsAreAskedForOnTheSwitchAsTheNetworkAllows) {
  // Neither programme list came: each switch has to ask.
  answerRequests(*service, kProgrammesPath, replyWithList({}), 2);
  ZQAnnouncerRadioVC* screen = open();
  ZQRadioVCModel* model = screen->vcModel();
  ASSERT_TRUE(model->hottestRecommendPros().isEmpty());
  // The switch's buttons as the title row makes them (the row shows only with a list).
  auto* hotButton = new ui::Button;
  // The touch handler is given just a button, so the tag is what tells the two lists apart.
  hotButton->setTag(ZQAnnouncerRadioVC::kHotestTag);
  auto* newButton = new ui::Button;
  newButton->setTag(ZQAnnouncerRadioVC::kNewestTag);

  struct Case {
    const char* name;
    ui::Button* button;
    bool online;
    QString rule;  // of the programme request
    int sent;
    qint64 type;   // the current list afterwards
    QString tip;
  };
  // The rounds share one screen and depend on their order: a refused request leaves its list
  // empty, so the next touch has to ask again. The type stays 1 until the newest list has really
  // arrived, and turns 2 in the last round.
  const Case cases[] = {
      {"newest offline", newButton, false, {}, 0, 1, kNoNetwork},
      {"newest refused", newButton, true, QStringLiteral("code=9"), 1, 1, QStringLiteral("操作失败")},
      {"hottest refused", hotButton, true, QStringLiteral("code=9"), 1, 1, {}},
      {"hottest", hotButton, true, contentRule(replyWithList(programmes(301, 4))), 1, 1, {}},
      {"newest", newButton, true, contentRule(replyWithList(programmes(401, 6))), 1, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = int(received(kProgrammesPath).size());
    network->setDetail(c.online ? 2 : 0);
    // The offline round sends nothing, so a rule set for it would stay behind and answer the next
    // round's request.
    if (!c.rule.isEmpty()) failNext(kProgrammesPath, c.rule);
    screen->recommentProBtnTouch(c.button);
    settleLoad();
    EXPECT_EQ(int(received(kProgrammesPath).size()) - before, c.sent);
    EXPECT_EQ(model->recommendProType(), c.type);
    if (!c.tip.isEmpty()) {
      EXPECT_TRUE(tipShows(c.tip));
    }
  }
  network->setDetail(2);
  ui::TableView* table = screen->contentTV();
  // Six newest programmes and the title. The first section now has its gap row too, which makes
  // three.
  EXPECT_EQ(table->numberOfRowsInSection(1), 7);
  EXPECT_EQ(table->numberOfRowsInSection(0), 3);
  // These buttons were never put into a view, so the test has to delete them itself.
  delete hotButton;
  delete newButton;
}

TEST_F(AnnouncerRadioScreenTest, TapsOpenTheProgrammeTheHotAnnouncersTheCentreAndTheCategory) {
  // Scripted before the opening, with enough entries for the third badge and the second programme
  // that are tapped below.
  scriptBatch(3, 5);
  ZQAnnouncerRadioVC* screen = open();
  ui::TableView* table = screen->contentTV();
  struct Tap {
    const char* name;
    std::function<void()> tap;
    std::function<bool(ui::ViewController*)> opened;
  };
  // Each entry scrolls its target into view before tapping. A failed ASSERT inside a lambda leaves
  // just that lambda, so the check of the opened controller still runs.
  const Tap taps[] = {
      {"a programme",
       [&] {
         scrollTo(screen, 300);
         // Row 0 is the title, so row 2 is the programme at index 1.
         ASSERT_TRUE(driver->tap(driver->cellAt(table, {1, 2})));
       },
       [&](ui::ViewController* vc) {
         auto* detail = qobject_cast<ZQLProgrammeDetailVC*>(vc);
         return detail && detail->programme() == screen->vcModel()->hottestRecommendPros().at(1);
       }},
      {"the hot announcers title",
       [&] {
         scrollTo(screen, 200);
         auto* title = qobject_cast<ZQRecommendSectionHeaderCell*>(driver->cellAt(table, {0, 0}));
         ASSERT_TRUE(title);
         ASSERT_TRUE(driver->tap(title->rightButton())) << driver->lastFailure().toStdString();
       },
       [](ui::ViewController* vc) { return qobject_cast<ZQHotAnnouncerVC*>(vc) && vc->title() == "热门主播"; }},
      {"a badge",
       [&] {
         scrollTo(screen, 200);
         ASSERT_TRUE(driver->tap(shownBadges(screen).at(2)->coverImageView())) << driver->lastFailure().toStdString();
       },
       [&](ui::ViewController* vc) {
         auto* centre = qobject_cast<ZQPersonalCenterVC*>(vc);
         // The third badge belongs to the id 4001 + 2 = 4003.
         return centre && centre->curAnnouncer()->aId == 4003 && centre->needUpdateDBFollowState();
       }},
      {"a category",
       [&] {
         scrollTo(screen, 0);
         ASSERT_TRUE(driver->tap(screen->radioCategoryV()->tileAt(1)));
       },
       [](ui::ViewController* vc) {
         auto* sub = qobject_cast<ZQSubRadioCategoryVC*>(vc);
         return sub && sub->viewModel()->selectIndex() == 1;
       }},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.name);
    t.tap();
    driver->settle();
    EXPECT_TRUE(t.opened(nav->topViewController()));
    // Back to the same screen, without animation, so each entry starts from it.
    nav->popToViewController(screen, false);
    driver->settle();
  }
  // Titles and the strip select nothing.
  screen->didSelectRowAtIndexPath(table, {1, 0});
  // Called directly, since what matters is that selecting these rows pushes nothing, wherever a
  // tap would land.
  screen->didSelectRowAtIndexPath(table, {0, 1});
  driver->settle();
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(AnnouncerRadioScreenTest, RendersAt320) {
  // Set before the opening, so that the screen is built at this width. The category view is then
  // 320 × 0.8 = 256 high.
  useProfile(DeviceProfile::phone320x568());
  ZQAnnouncerRadioVC* screen = open();
  EXPECT_EQ(screen->navBarV()->frame().width(), 320);
  EXPECT_EQ(screen->radioCategoryV()->frame().height(), 320 * 0.8);
  save(QStringLiteral("radio_320"));
}

}  // namespace
}  // namespace zq::test::announcer_radio_screen_test
