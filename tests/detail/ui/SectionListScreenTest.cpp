// The chapter list page inside the book detail screen, driven through the test driver
// against the local service: paging by pulls in both orders, the first load around the
// playing chapter, stored pages on failure, failures by code, the tap rules and their
// prompts, the first play's hint, purchase and login notices, the banner and hostile
// replies and notices. The play manager runs on the fake stream engine.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQAdsSDK.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQBookSectionListVC.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "detail/ui/ZQSectionPlayAnimator.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQBecomeVipTipVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "pay/ui/ZQVipChapterTipVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAdNetworks.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "support/BannerAdsFixture.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq::test::section_list_screen_test {
namespace {

const QString kPagePath = QStringLiteral("/zzharu/bookclient/ClientGetBookResource.action");
constexpr qint64 kAscending = 130;   // 120 free chapters
constexpr qint64 kDescending = 131;  // 120 chapters, sort 1
constexpr qint64 kThirty = 240;      // 30 chapters: 1–16 paid with strategy 0–15, 17–30 free with 0–13
constexpr qint64 kLong = 241;        // 160 free chapters
constexpr qint64 kHostile = 242;     // sections -5; its page repeats, misorders and has a chapter 0
const QString kHint = QStringLiteral("再次点击章节名可以暂停播放");

QString encoded(const QByteArray& body) {
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body)));
}

class Blank : public ui::ViewController {};

struct PageAsked {
  qint64 bookId;
  qint64 pageNum;
  qint64 sortType;
  bool operator==(const PageAsked&) const = default;
};
void PrintTo(const PageAsked& p, std::ostream* os) {
  *os << "{book " << p.bookId << ", page " << p.pageNum << ", sort " << p.sortType << "}";
}

class SectionListScreenTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    // The hint has been seen unless a test says otherwise.
    UserDefaults::standard().setBool(true, QString::fromLatin1(ZQBookSectionListVC::kFirstPlayHintKey));
    ZQBookSectionListVC::resetFirstPlayHintForTesting();
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(new Blank);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
  }
  void TearDown() override {
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
    ZQSettingManager::sharedSettingManager().setIsHiddenAds(false);
    ActionTest::TearDown();
  }

  void open(qint64 id, std::shared_ptr<ZQSection> playSection = nullptr) {
    auto d = std::make_shared<ZQBookDetail>();
    d->bId = id;
    screen = new ZQBBookDetailVC(d, 0, std::move(playSection));
    screen->setViewIndex(1);
    nav->pushViewController(screen, false);
    driver->settle();
    ASSERT_TRUE(spinUntil([&] {
      driver->settle();
      return list()->displayOption() != 0 && rows() > 0;
    }, 10000));
  }
  void close() {
    nav->popViewController(false);
    driver->settle();
    screen = nullptr;
  }
  void setMember(bool member) {
    auto user = std::make_shared<ZQUser>();
    user->userId = 5001;
    user->feeType = member ? 3 : 0;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }

  ZQBookSectionListVC* list() const { return screen->bookSectionListVC(); }
  ui::TableView* table() const { return list()->tableView(); }
  int rows() const { return table()->numberOfRowsInSection(0); }
  QList<qint64> loaded() const {
    return list()->ownerVM()->withSections([](const ZQList<ZQSection>& l) {
      QList<qint64> out;
      for (const auto& s : l) out << s->section;
      return out;
    });
  }
  std::shared_ptr<ZQSection> chapter(qint64 section) const {
    return list()->ownerVM()->withSections([section](const ZQList<ZQSection>& l) {
      for (const auto& s : l)
        if (s->section == section) return s;
      return std::shared_ptr<ZQSection>();
    });
  }
  int rowOf(qint64 section) const { return loaded().indexOf(section); }
  // Every page request from `from` on, as the service received it.
  QList<PageAsked> pagesAsked(qsizetype from = 0) const {
    QList<PageAsked> out;
    const QJsonArray all = received(kPagePath);
    for (qsizetype i = from; i < all.size(); ++i) {
      const QJsonObject q = all.at(i).toObject().value(QLatin1String("query")).toObject();
      out << PageAsked{q.value(QLatin1String("bookId")).toVariant().toLongLong(),
                       q.value(QLatin1String("pageNum")).toVariant().toLongLong(),
                       q.value(QLatin1String("sortType")).toVariant().toLongLong()};
    }
    return out;
  }
  bool idle() {
    return spinUntil([&] {
      driver->settle();
      return !header(table())->isRefreshing() && !footer(table())->isRefreshing();
    }, 10000);
  }
  void pullHeader() {
    driver->dragTo(table(), QPointF(0, 0));
    driver->pullToRefresh(table(), 80);
    ASSERT_TRUE(idle());
  }
  void pullFooter() {
    const double bottom = std::max(0.0, table()->contentSize().height() - table()->bounds().height());
    driver->dragTo(table(), QPointF(0, bottom));
    driver->settle();
    footer(table())->beginRefreshing();  // as a pull past the end does
    ASSERT_TRUE(idle());
  }
  ZQSectionlistCell* rowCell(qint64 section) {
    const int row = rowOf(section);
    if (row < 0) return nullptr;
    // The list reloads when it shows again (after a sheet closes, say) and hides its rows
    // until they are back; a loaded machine can take longer than one settle for that.
    EXPECT_TRUE(spinUntil([&] { driver->settle(); return list()->displayOption() == 1; }, 10000));
    table()->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    return qobject_cast<ZQSectionlistCell*>(driver->cellAt(table(), ui::IndexPath(0, row)));
  }
  bool tapChapter(qint64 section) {
    ZQSectionlistCell* cell = rowCell(section);
    if (!cell) return false;
    const bool tapped = driver->tap(cell);
    if (!tapped) ADD_FAILURE() << driver->lastFailure().toStdString();
    driver->settle();
    return tapped;
  }
  ZQAlertView* alert() const { return driver->findAll<ZQAlertView>(window.get()).value(0); }
  void answer(const QString& title) {
    ASSERT_TRUE(driver->tapText(title)) << driver->lastFailure().toStdString();
    driver->advance(500);
    driver->settle();
  }
  template <typename T>
  T* child() const {
    for (ui::ViewController* c : screen->childViewControllers())
      if (auto* t = qobject_cast<T*>(c)) return t;
    return nullptr;
  }
  bool visibleText(const QString& text) const {
    ui::View* v = driver->findByText(text);
    return v && driver->isVisibleOnScreen(v);
  }
  void png(const QString& name, ui::View* view = nullptr) {
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + "/sectionlist", name, view).isEmpty());
  }
  void post(const char* name, std::optional<QVariantMap> info = std::nullopt) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(name), nullptr, std::move(info));
    driver->settle();
  }

  // Lets the started stream play and returns it once it stands at 42 s (nullptr and a
  // failure otherwise).
  FakeStreamEngine* playsFrom42() {
    if (!spinUntil([&] { driver->settle(); return !engines.empty(); }, 10000)) {
      ADD_FAILURE() << "no stream started";
      return nullptr;
    }
    FakeStreamEngine* engine = engines.back();
    engine->setDurationMs(600000);
    engine->emitState(StreamState::Playing);
    // The player unmutes and seeks only after its short sound delays.
    for (int i = 0; i < 4; ++i) driver->advance(300);
    driver->settle();
    EXPECT_TRUE(engine->calls().contains(QStringLiteral("seek:0.07"))) << engine->calls().join(QLatin1Char(' ')).toStdString();
    // The fake reports nothing after a seek; a stream reports seeking and then playing again.
    engine->emitState(StreamState::Seeking);
    engine->emitState(StreamState::Playing);
    for (int i = 0; i < 4; ++i) driver->advance(300);
    EXPECT_GE(manager->apm_currentTime(), 41.5);
    EXPECT_LT(manager->apm_currentTime(), 45);
    return engine;
  }

  std::vector<FakeStreamEngine*> engines;  // filled by tests that install the recording factory
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  ZQBBookDetailVC* screen = nullptr;
};

// ---- paging ----

TEST_F(SectionListScreenTest, PullsPageThroughBothOrdersAndAShortBookAndStopAtItsEnds) {
  struct Case {
    qint64 book;
    qint64 sort;
    QList<QPair<qint64, qint64>> pages;  // first and last loaded chapter after the first load and each footer pull
  } cases[] = {
      {kAscending, 0, {{1, 50}, {1, 100}, {1, 120}}},
      {kDescending, 1, {{120, 71}, {120, 21}, {120, 1}}},
      {kThirty, 0, {{1, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    open(c.book);
    const qsizetype before = received(kPagePath).size() - 1;  // the first page's request
    EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("共%1章节").arg(c.book == kThirty ? 30 : 120));
    // A first page that already ends the book offers no more; any other offers the next.
    const bool allListed = c.pages.size() == 1;
    EXPECT_EQ(footer(table())->state() == ZQRefreshFooter::State::NoMoreData, allListed);
    EXPECT_TRUE(driver->findByText(allListed ? QStringLiteral("没有更多了") : QStringLiteral("点击加载更多"), table()));
    // Nothing lies above the first chapter of the order: the header only ends.
    pullHeader();
    EXPECT_EQ(received(kPagePath).size(), before + 1);
    for (int i = 0; i < c.pages.size(); ++i) {
      EXPECT_EQ(loaded().first(), c.pages[i].first);
      EXPECT_EQ(loaded().last(), c.pages[i].second);
      if (i + 1 < c.pages.size()) pullFooter();
    }
    if (c.book != kThirty) {
      EXPECT_EQ(footer(table())->state(), ZQRefreshFooter::State::NoMoreData);
    }
    // At the last chapter of the order the footer ends in no more data without asking.
    const qsizetype asked = received(kPagePath).size();
    if (footer(table())->state() != ZQRefreshFooter::State::NoMoreData) pullFooter();
    EXPECT_EQ(footer(table())->state(), ZQRefreshFooter::State::NoMoreData);
    EXPECT_EQ(received(kPagePath).size(), asked);
    QList<PageAsked> expected;
    for (qint64 p = 1; p <= c.pages.size(); ++p) expected << PageAsked{c.book, p, c.sort};
    EXPECT_EQ(pagesAsked(before), expected);
    const QList<qint64> all = loaded();
    const QSet<qint64> distinct(all.cbegin(), all.cend());
    EXPECT_EQ(distinct.size(), rows()) << "no chapter twice";
    close();
  }
}

TEST_F(SectionListScreenTest, TheFirstLoadFollowsThePlayerAndAHeaderPullKeepsTheFormerFirstChapterInView) {
  manager->apm_playWithEntityId(kLong, 4, 137, 0, 0);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 137 && manager->apm_curPlayItem(); }, 10000));
  open(kLong);
  // The book screen's own loading may deliver its first page again; let it finish.
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  const qsizetype before = received(kPagePath).size();
  // A refresh of the book's chapters loads the list around the playing chapter.
  post(kPurchaseDidFinishRefreshSections);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return list()->displayOption() == 1 && !loaded().isEmpty() && loaded().first() == 101;
  }, 10000)) << loaded().value(0) << " item " << (manager->apm_curPlayItem() ? manager->apm_curPlayItem()->section : -1);
  EXPECT_EQ(loaded().last(), 150);
  auto middleOf = [&](qint64 section) {
    const QRectF r = table()->rectForRowAtIndexPath(ui::IndexPath(0, rowOf(section)));
    return r.center().y() - table()->contentOffset().y();
  };
  EXPECT_NEAR(middleOf(137), table()->bounds().height() / 2, ZQBookSectionListVC::kRowHeight);
  ASSERT_NE(rowCell(137), nullptr);
  EXPECT_TRUE(rowCell(137)->isHightLighted());
  png(QStringLiteral("list-playing-137"), list()->view());

  pullHeader();
  EXPECT_EQ(loaded().first(), 51);
  EXPECT_EQ(loaded().last(), 150);
  EXPECT_EQ(rows(), 100);
  EXPECT_NEAR(middleOf(101), table()->bounds().height() / 2, ZQBookSectionListVC::kRowHeight);
  // Page 3 may come from the store (the player fetched it); page 2 is asked for.
  const QList<PageAsked> asked = pagesAsked(before);
  ASSERT_FALSE(asked.isEmpty());
  EXPECT_EQ(asked.last(), (PageAsked{kLong, 2, 0}));
  for (const PageAsked& p : asked) EXPECT_TRUE(p == (PageAsked{kLong, 3, 0}) || p == (PageAsked{kLong, 2, 0})) << p.pageNum;
}

TEST_F(SectionListScreenTest, AHeaderPullWhosePageBeforeIsBelowOneAsksForNothing) {
  // The book lost chapters: its first stored page starts at chapter 2.
  open(kAscending);
  ZQList<ZQSection> page;
  for (qint64 s = 2; s <= 50; ++s) {
    auto section = std::make_shared<ZQSection>();
    section->sId = kAscending * 1000 + s;
    section->sBookId = kAscending;
    section->section = s;
    section->name = QStringLiteral("第%1章").arg(s);
    page << section;
  }
  list()->refreshSectionListWithSections(page);
  driver->settle();
  const qsizetype before = received(kPagePath).size();
  pullHeader();
  EXPECT_EQ(received(kPagePath).size(), before);
  EXPECT_EQ(rows(), 49);
  EXPECT_EQ(loaded().first(), 2);
  close();

  // A hostile page: repeats, disorder, a chapter 0 and a negative chapter count.
  open(kHostile);
  const QList<qint64> shown = loaded();
  EXPECT_EQ(QSet<qint64>(shown.cbegin(), shown.cend()).size(), shown.size()) << "no chapter twice";
  EXPECT_TRUE(shown.contains(0));
  const qsizetype hostileBefore = received(kPagePath).size();
  pullHeader();
  EXPECT_EQ(received(kPagePath).size(), hostileBefore);
  pullFooter();
  for (const PageAsked& p : pagesAsked()) EXPECT_GE(p.pageNum, 1) << p.bookId;
  const QList<qint64> after = loaded();
  EXPECT_EQ(QSet<qint64>(after.cbegin(), after.cend()).size(), after.size());
}

TEST_F(SectionListScreenTest, AStoredPageIsShownWhenTheServiceFailsAndFailuresWithNothingStoredGoByCode) {
  open(kAscending);
  // Stale but stored: served without an error.
  ASSERT_TRUE(ZQDBManager::shareDBManager().invalidBookSectionsByBookId(kAscending));
  // A refusal in the reply, not an HTTP 500: a 500 moves the client to another host and
  // every later page request in this test would then fail in transport instead.
  failNext(kPagePath, QStringLiteral("code=1"));
  const qsizetype before = received(kPagePath).size();
  post(kPurchaseDidFinishRefreshSections);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return received(kPagePath).size() > before && list()->displayOption() == 1; }, 10000));
  EXPECT_EQ(rows(), 50);
  EXPECT_FALSE(list()->errorView() && driver->isVisibleOnScreen(list()->errorView()));

  struct Case {
    int code;
    qint64 display;
    bool tip;
    QString message;
  } cases[] = {
      {20, 4, true, QStringLiteral("该资源不存在或已被删除")},
      {35, 2, true, QStringLiteral("无可用网络，请检查您的网络")},
      {10, 2, false, QStringLiteral("无可用网络，请检查您的网络")},  // last: the reload below starts from it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    driver->advance(5000);  // an earlier tip goes
    ASSERT_TRUE(ZQDBManager::shareDBManager().deleteAllBookSectionWithBookId(kAscending));
    failNext(kPagePath, encoded(QStringLiteral(R"({"status":%1,"msg":"章节列表暂时无法获取"})").arg(c.code).toUtf8()));
    post(kPurchaseDidFinishRefreshSections);
    ASSERT_TRUE(spinUntil([&] { driver->settle(); return list()->displayOption() == c.display; }, 10000))
        << list()->displayOption() << " rows " << rows();
    EXPECT_TRUE(driver->isVisibleOnScreen(list()->errorView()));
    EXPECT_EQ(list()->errorView()->errorMessageLabel()->text(), c.message);
    EXPECT_EQ(visibleText(QStringLiteral("章节列表暂时无法获取")), c.tip);
    EXPECT_FALSE(driver->isVisibleOnScreen(table()));
    png(QStringLiteral("list-error-%1").arg(c.code), list()->view());
  }

  // The error view's reload asks for the page again and shows it.
  const qsizetype beforeReload = received(kPagePath).size();
  ASSERT_TRUE(driver->tapText(QStringLiteral("重新加载"))) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return list()->displayOption() == 1; }, 10000)) << list()->displayOption();
  EXPECT_EQ(received(kPagePath).size(), beforeReload + 1);
  EXPECT_EQ(rows(), 50);
  EXPECT_FALSE(driver->isVisibleOnScreen(list()->errorView()));
}

// ---- taps ----

TEST_F(SectionListScreenTest, TapsFollowTheRulesThroughTheScreen) {
  open(kThirty);
  struct Case {
    const char* what;
    bool member;
    qint64 section;
    enum { Purchase, BecomeVip, Quick, Plays } outcome;
    bool wording = false;
    qint64 payType = 0;
    qint64 product = 0;
  } cases[] = {
      {"paid, strategy 0", false, 1, Case::Purchase},
      {"paid, strategy 1", false, 2, Case::Purchase},
      {"paid, strategy 2", false, 3, Case::BecomeVip, true},
      {"paid, strategy 3", false, 4, Case::BecomeVip, true},
      {"paid, strategy 4 only", false, 5, Case::Plays},
      {"free, strategy 4", false, 21, Case::Quick, false, 2, 2},
      {"free, strategy 8", false, 25, Case::Quick, false, 3, 2},
      {"free, strategy 12", false, 29, Case::Quick, false, 2, 2},
      {"free, strategy 0", false, 17, Case::Plays},
      {"member, paid strategy 0", true, 1, Case::Purchase},
      {"member, paid strategy 2", true, 3, Case::Plays},
      {"member, free strategy 4", true, 21, Case::Plays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setMember(c.member);
    ASSERT_TRUE(tapChapter(c.section));
    switch (c.outcome) {
      case Case::Purchase: {
        auto* sheet = child<ZQPurchaseViewController>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->bookId(), kThirty);
        EXPECT_EQ(sheet->sectionIndex(), c.section);
        EXPECT_EQ(sheet->sectionName(), QStringLiteral("第%1章 灯塔").arg(c.section));
        EXPECT_EQ(sheet->sectionTitleLabel()->text(), sheet->sectionName());
        sheet->dismissViewController();
        break;
      }
      case Case::BecomeVip: {
        auto* tip = child<ZQBecomeVipTipVC>();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->canDownload(), c.wording);
        tip->dismissViewController();
        break;
      }
      case Case::Quick: {
        QPointer<ZQQuickVipPayVC> sheet = list()->showedquickPayVC();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->curPayType(), c.payType);
        EXPECT_EQ(sheet->monthSelectedIndex(), c.product);
        sheet->dismiss();
        break;
      }
      case Case::Plays:
        ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == c.section; }, 10000));
        EXPECT_EQ(manager->apm_entityId(), kThirty);
        EXPECT_EQ(manager->apm_listType(), 0);
        EXPECT_EQ(list()->enterListType(), 0);
        break;
    }
    driver->settle();
    EXPECT_EQ(child<ZQPurchaseViewController>(), nullptr);
  }
}

TEST_F(SectionListScreenTest, AChapterResumesFromItsSavedPositionAndTheSecondTapOnItPausesThenResumes) {
  FakeStreamEngine::installFactory(&engines);
  open(kThirty);
  ASSERT_TRUE(chapter(20));
  chapter(20)->playTime = 42;
  ASSERT_TRUE(tapChapter(20));
  FakeStreamEngine* engine = playsFrom42();
  ASSERT_TRUE(engine);
  EXPECT_EQ(manager->apm_curPlayItem() ? manager->apm_curPlayItem()->section : -1, 20);
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StatePlay));
  ASSERT_TRUE(list()->isPlayerPlayingWithSection(*chapter(20)));

  // A tap on the playing chapter pauses it; the next resumes the same stream from where it stood.
  const qsizetype enginesBefore = qsizetype(engines.size());
  ASSERT_TRUE(tapChapter(20));
  for (int i = 0; i < 4; ++i) driver->advance(300);
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  EXPECT_EQ(engine->calls().count(QStringLiteral("pause")), 1) << engine->calls().join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(list()->isPlayerPlayingWithSection(*chapter(20)));
  const double pausedAt = manager->apm_currentTime();
  EXPECT_GE(pausedAt, 41.5);

  ASSERT_TRUE(tapChapter(20));
  for (int i = 0; i < 4; ++i) driver->advance(300);
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StatePlay));
  EXPECT_EQ(qsizetype(engines.size()), enginesBefore);  // resumed, not started again
  EXPECT_GE(manager->apm_currentTime(), pausedAt);
  EXPECT_EQ(manager->apm_curPlayItem() ? manager->apm_curPlayItem()->section : -1, 20);
}

TEST_F(SectionListScreenTest, AChapterHandedToTheScreenPlaysFromItsSavedPositionOnceTheListLoads) {
  FakeStreamEngine::installFactory(&engines);
  auto saved = std::make_shared<ZQSection>();
  saved->section = 20;
  saved->playTime = 42;
  open(kThirty, saved);
  ASSERT_TRUE(playsFrom42());
  EXPECT_EQ(manager->apm_curPlayItem() ? manager->apm_curPlayItem()->section : -1, 20);
  EXPECT_FALSE(list()->ownerVM()->autoPlaySection());
}

TEST_F(SectionListScreenTest, TheNetworkQuestionGatesOnlinePlayAndTheDownloadedPlaysAtOnce) {
  open(kThirty);
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  // A refused question plays nothing.
  ASSERT_TRUE(tapChapter(17));
  driver->advance(500);
  ASSERT_NE(alert(), nullptr);
  png(QStringLiteral("list-network-question"));
  answer(QStringLiteral("暂不收听"));
  EXPECT_EQ(manager->apm_entityId(), 0);

  // A downloaded chapter, even paid and unbought, plays without the question.
  chapter(2)->downloadStatus = 4;
  ASSERT_TRUE(tapChapter(2));
  EXPECT_EQ(alert(), nullptr);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 2; }, 10000));

  // The question answered yes plays the tapped chapter, found again by id although the
  // list changed while it was open.
  ASSERT_TRUE(tapChapter(18));
  driver->advance(500);
  ASSERT_NE(alert(), nullptr);
  list()->refreshSectionListWithSections(list()->ownerVM()->bookSections().mid(10));
  answer(QStringLiteral("继续收听"));
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 18 && manager->isAboutPlay(); }, 10000));
  ASSERT_NE(rowCell(18), nullptr);
  EXPECT_TRUE(rowCell(18)->isHightLighted());
  png(QStringLiteral("list-playing-highlighted"), list()->view());
}

TEST_F(SectionListScreenTest, TheFlightStartsOnlyWhileTheNowPlayingItemShowsAndTheHintOnlyOnce) {
  UserDefaults::standard().removeObjectForKey(QString::fromLatin1(ZQBookSectionListVC::kFirstPlayHintKey));
  open(kAscending);
  ZQSectionPlayAnimator* animator = list()->animator();
  ASSERT_NE(animator, nullptr);
  int flights = 0;
  animator->setFinishAnimationBlock([&] { ++flights; });
  ZQNavigationBarPlayingButton* item = rightPlayingItem(screen);
  ASSERT_NE(item, nullptr);
  item->setHidden(false);
  ASSERT_TRUE(tapChapter(3));
  EXPECT_TRUE(visibleText(kHint)) << manager->apm_subEntityIndex() << driver->dumpTree().left(3000).toStdString();
  ASSERT_TRUE(spinUntil([&] { driver->advance(500); driver->settle(); return flights == 1; }, 5000)) << "the flight ran";
  // The hint stays once the play icon has landed: the picture shows it without the icon on its way.
  EXPECT_TRUE(visibleText(kHint));
  EXPECT_EQ(animator->playIcon(), nullptr);
  png(QStringLiteral("list-first-play-hint"));
  EXPECT_TRUE(UserDefaults(Paths::library() + QStringLiteral("/Preferences/standard.json"))
                  .boolForKey(QString::fromLatin1(ZQBookSectionListVC::kFirstPlayHintKey)))
      << "written to disk";
  driver->advance(6500);
  driver->settle();
  EXPECT_FALSE(visibleText(kHint));

  // The current chapter itself flies no more; with the item hidden nothing flies.
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 3; }, 10000));
  manager->apm_togglePlayPause();  // paused: the tap resumes it
  driver->settle();
  ASSERT_TRUE(tapChapter(3));
  item->setHidden(true);
  ASSERT_TRUE(tapChapter(4));
  driver->settle();
  EXPECT_EQ(flights, 1);
  EXPECT_FALSE(visibleText(kHint));
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 4; }, 10000));

  // A restart: the once-per-run guard is new and the stored key is read again.
  ZQBookSectionListVC::resetFirstPlayHintForTesting();
  UserDefaults::standard().reload();
  ASSERT_TRUE(tapChapter(5));
  EXPECT_FALSE(visibleText(kHint));
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 5; }, 10000));
}

// ---- prompts ----

TEST_F(SectionListScreenTest, PromptsLeadToTheSheetsTheyOffer) {
  open(kThirty);
  setMember(false);
  ZQUserManager::shareUserManager().activeUser()->coin = 100;
  // Become-VIP confirm: the quick sheet for opening a membership, package 3.
  ASSERT_TRUE(tapChapter(3));
  auto* tip = child<ZQBecomeVipTipVC>();
  ASSERT_NE(tip, nullptr);
  png(QStringLiteral("prompt-become-vip"));
  ASSERT_TRUE(driver->tap(tip->confirmButton()));
  driver->settle();
  QPointer<ZQQuickVipPayVC> quick = list()->showedquickPayVC();
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->curPayType(), 1);
  EXPECT_EQ(quick->monthSelectedIndex(), 3);
  png(QStringLiteral("prompt-quick-vip"));
  // Alive while shown; a touch on the dimmed area outside it dismisses it.
  driver->settle();
  ASSERT_NE(quick, nullptr);
  ASSERT_TRUE(driver->tapAt(QPointF(187, 40)));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return quick.isNull(); }, 5000));
  EXPECT_EQ(list()->showedquickPayVC(), nullptr);

  // Become-VIP cancel: the purchase sheet of the same chapter.
  ASSERT_TRUE(tapChapter(4));
  tip = child<ZQBecomeVipTipVC>();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(driver->tap(tip->cancleButton()));
  driver->settle();
  auto* sheet = child<ZQPurchaseViewController>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->sectionIndex(), 4);
  // The sheet shows its price, and a reload of the chapters it may have caused is over.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return sheet->viewModel() && !sheet->viewModel()->buyModels().isEmpty() && sheet->loadingView()->isHidden() &&
           list()->displayOption() == 1;
  }, 10000));
  png(QStringLiteral("prompt-purchase-sheet"));

  // Its confirm buys the chapter and the purchase notice marks it bought; from now on the
  // service answers the chapters as bought too (the session token names that state), so a
  // reload keeps the mark; it then plays.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("bought-240-4"));
  ASSERT_TRUE(driver->tap(sheet->payButton()));
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return chapter(4) && chapter(4)->hasBuy == 1 && list()->displayOption() == 1; }, 10000))
      << (chapter(4) ? chapter(4)->hasBuy : -1) << " display " << list()->displayOption() << " sheet " << (child<ZQPurchaseViewController>() != nullptr);
  EXPECT_TRUE(spinUntil([&] { driver->settle(); return child<ZQPurchaseViewController>() == nullptr; }, 5000));
  EXPECT_EQ(lastParams(QStringLiteral("/zzharu/tradeclient/order.action")).value("items").toString(), "4");
  // A reload from the service (the login change drops the stored pages first).
  const qsizetype pages = pagesAsked().size();
  post(kLoginUserChangeNotice);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return pagesAsked().size() > pages && list()->displayOption() == 1; }, 10000));
  ASSERT_TRUE(chapter(4));
  EXPECT_EQ(chapter(4)->hasBuy, 1);
  EXPECT_EQ(chapter(5)->hasBuy, 0);
  driver->advance(6000);  // the HUD's success mark closes by itself
  ASSERT_TRUE(tapChapter(4));
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 4; }, 10000));

  // Pay types out of range open nothing.
  for (qint64 payType : {-1, 4}) {
    list()->jumpQuickVipPayVCforPayType(payType, 2);
    driver->settle();
    EXPECT_EQ(list()->showedquickPayVC(), nullptr) << payType;
  }

  // The VIP-chapter download prompt: with the purchase choice its button opens the sheet;
  // without it the button only closes it.
  list()->showChapterDownTipView(false, rowOf(6));
  auto* info = child<ZQVipChapterTipVC>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->confirmButton()->currentTitle(), QStringLiteral("知道了"));
  EXPECT_FALSE(info->hasConformBlock());
  png(QStringLiteral("prompt-vip-chapter-0"));
  ASSERT_TRUE(driver->tap(info->confirmButton()));
  driver->settle();
  EXPECT_EQ(child<ZQVipChapterTipVC>(), nullptr);
  EXPECT_EQ(child<ZQPurchaseViewController>(), nullptr);
  list()->showChapterDownTipView(true, rowOf(6));
  info = child<ZQVipChapterTipVC>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->confirmButton()->currentTitle(), QStringLiteral("确认购买"));
  ASSERT_TRUE(driver->tap(info->confirmButton()));
  driver->settle();
  ASSERT_NE(child<ZQPurchaseViewController>(), nullptr);
  EXPECT_EQ(child<ZQPurchaseViewController>()->sectionIndex(), 6);

  // A row that is no longer loaded opens no sheet.
  child<ZQPurchaseViewController>()->dismissViewController();
  driver->settle();
  list()->willShowPurchaseViewWithIndex(rows());
  driver->settle();
  EXPECT_EQ(child<ZQPurchaseViewController>(), nullptr);
}

// ---- notifications ----

TEST_F(SectionListScreenTest, BuyingTheNextTenChaptersMarksThemBoughtAndTheFirstPlays) {
  open(kThirty);
  setMember(false);
  ZQUserManager::shareUserManager().activeUser()->coin = 100;
  ASSERT_TRUE(tapChapter(1));
  auto* sheet = child<ZQPurchaseViewController>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return sheet->viewModel() && !sheet->viewModel()->buyModels().isEmpty() && sheet->loadingView()->isHidden() &&
           list()->displayOption() == 1;
  }, 10000));
  // Chapters 1-16 are paid: this one, the next 10 and the remaining 16.
  ASSERT_TRUE(driver->tapText(QStringLiteral("后10章"))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(sheet->priceLabel()->text(), "10");
  ASSERT_TRUE(driver->tap(sheet->payButton()));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return child<ZQPurchaseViewController>() == nullptr && chapter(10) && chapter(10)->hasBuy == 1;
  }, 10000));
  for (qint64 c = 1; c <= 12; ++c) EXPECT_EQ(chapter(c)->hasBuy, c <= 10 ? 1 : 0) << c;
  EXPECT_EQ(lastParams(QStringLiteral("/zzharu/tradeclient/order.action")).value("items").toString(), "1-10");
  driver->advance(6000);  // the HUD's success mark closes by itself
  ASSERT_TRUE(tapChapter(1));
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 1; }, 10000));
  EXPECT_EQ(manager->apm_entityId(), kThirty);
}

TEST_F(SectionListScreenTest, PurchaseNoticesMarkOnlyWhatTheyBoughtAndIgnoreMalformedOnes) {
  open(kThirty);
  auto bought = [&] {
    QList<qint64> out;
    for (qint64 s : loaded())
      if (chapter(s)->hasBuy) out << s;
    return out;
  };
  const QVariantList threeFour{3, 4};
  struct Case {
    const char* what;
    std::optional<QVariantMap> info;
    QList<qint64> expected;
  } cases[] = {
      {"no user info", std::nullopt, {}},
      {"another book", QVariantMap{{"bookId", kAscending}, {"purchaseErrCode", 0}, {"purchaseType", 0}}, {}},
      {"a failed purchase", QVariantMap{{"bookId", kThirty}, {"purchaseErrCode", 20}, {"purchaseType", 0}}, {}},
      {"missing error code", QVariantMap{{"bookId", kThirty}, {"purchaseType", 0}}, {}},
      {"book id as text", QVariantMap{{"bookId", "240"}, {"purchaseErrCode", 0}, {"purchaseType", 0}}, {}},
      {"type as text", QVariantMap{{"bookId", kThirty}, {"purchaseErrCode", 0}, {"purchaseType", "0"}}, {}},
      {"indexes not a list", QVariantMap{{"bookId", kThirty}, {"purchaseErrCode", 0}, {"purchaseType", 1}, {"sectionIndexs", 3}}, {}},
      {"another type", QVariantMap{{"bookId", kThirty}, {"purchaseErrCode", 0}, {"purchaseType", 2}, {"sectionIndexs", threeFour}}, {}},
      {"indexes 3 and 4, with junk", QVariantMap{{"bookId", kThirty}, {"purchaseErrCode", 0}, {"purchaseType", 1},
                                                 {"sectionIndexs", QVariantList{3, "5", QVariantMap{}, 4.0, 99}}}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    post(kPurchaseDidFinishOnePuchaseAction, c.info);
    EXPECT_EQ(bought(), c.expected);
  }
  post(kPurchaseDidFinishOnePuchaseAction,
       QVariantMap{{"bookId", kThirty}, {"purchaseErrCode", 0}, {"purchaseType", 0}});
  EXPECT_EQ(bought().size(), 30) << "a whole-book purchase";
}

TEST_F(SectionListScreenTest, ALoginChangeReloadsAPaidBooksStalePagesOnlyAndSectionRefreshesReload) {
  open(kAscending);  // free
  qsizetype before = received(kPagePath).size();
  post(kLoginUserChangeNotice);
  driver->advance(1000);
  driver->settle();
  EXPECT_EQ(received(kPagePath).size(), before);
  EXPECT_EQ(list()->displayOption(), 1);
  close();

  open(kThirty);  // paid; its page is fresh in the database
  before = received(kPagePath).size();
  post(kLoginUserChangeNotice);
  ASSERT_TRUE(spinUntil([&] { driver->settle(); return received(kPagePath).size() == before + 1 && list()->displayOption() == 1; }, 10000));
  EXPECT_EQ(pagesAsked(before), (QList<PageAsked>{{kThirty, 1, 0}}));
  EXPECT_EQ(rows(), 30);
}

// ---- banner ----

TEST_F(SectionListScreenTest, TheBannerShortensTheTableRetriesTenTimesAndGoesForMembersOrWhenAdsAreOff) {
  ScopedBannerAds banners;
  open(kAscending);
  const double h = list()->view()->bounds().height();
  ui::View* banner = list()->adView();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isHidden());
  EXPECT_EQ(table()->frame().height(), h - 43);

  banner->setFrame(QRectF(0, 0, 375, 48));
  list()->adViewReceiveAd(banner);
  EXPECT_FALSE(banner->isHidden());
  EXPECT_EQ(banner->frame(), QRectF(0, h - 48, 375, 48));
  EXPECT_EQ(table()->frame(), QRectF(0, 43, 375, h - 48 - 43));
  // The network's answer: the stand-in banner shows its advert.
  auto* network = qobject_cast<FakeBannerView*>(qobject_cast<ZQAdsSDK*>(banner)->bannerView());
  ASSERT_TRUE(network);
  network->fireReceived();
  driver->settle();
  EXPECT_TRUE(driver->isVisibleOnScreen(network));
  png(QStringLiteral("list-banner"), list()->view());

  // Ten failures each leave a new hidden banner; the eleventh leaves the failed one.
  QPointer<ui::View> failed = list()->adView();
  for (int i = 1; i <= 10; ++i) {
    list()->adViewRequestFail(failed);
    driver->settle();
    EXPECT_TRUE(failed.isNull() || !failed->superview()) << i;
    EXPECT_NE(list()->adView(), failed.data()) << i;
    failed = list()->adView();
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isHidden());
    EXPECT_EQ(list()->countFailLoadBannerAds(), i);
  }
  list()->adViewRequestFail(failed);
  driver->settle();
  EXPECT_EQ(list()->adView(), failed.data());
  EXPECT_EQ(list()->countFailLoadBannerAds(), 0);

  // Must hide: ignored for a listener who is not a member, done for a member.
  list()->adViewReceiveAd(failed);
  list()->adViewNeedHide(failed);
  EXPECT_NE(list()->adView(), nullptr);
  setMember(true);
  list()->adViewNeedHide(failed);
  driver->settle();
  EXPECT_EQ(list()->adView(), nullptr);
  EXPECT_EQ(table()->frame(), QRectF(0, 43, 375, h - 43));

  // A member gets no new banner on activation; a listener gets a hidden one, which
  // resigning removes only when ads are off.
  post(kApplicationDidBecomeActiveNotification);
  EXPECT_EQ(list()->adView(), nullptr);
  setMember(false);
  post(kApplicationDidBecomeActiveNotification);
  ASSERT_NE(list()->adView(), nullptr);
  post(kApplicationWillResignActiveNotification);
  EXPECT_NE(list()->adView(), nullptr);
  ZQSettingManager::sharedSettingManager().setIsHiddenAds(true);
  post(kApplicationWillResignActiveNotification);
  EXPECT_EQ(list()->adView(), nullptr);
}

// ---- states ----

TEST_F(SectionListScreenTest, DisplayStatesAndTheDownloadedListsCount) {
  open(kAscending);
  png(QStringLiteral("list-online"), list()->view());
  EXPECT_EQ(list()->btnRightBtn()->currentTitle(), QStringLiteral("批量下载"));
  EXPECT_EQ(list()->btnChangeArea()->currentTitle(), QStringLiteral("选集"));
  list()->changeSectionlistDisplayWithOption(0);
  driver->settle();
  EXPECT_TRUE(driver->isVisibleOnScreen(list()->sectionsLoadingView()));
  EXPECT_FALSE(driver->isVisibleOnScreen(table()));
  png(QStringLiteral("list-loading"), list()->view());
  list()->changeSectionlistDisplayWithOption(3);
  driver->settle();
  EXPECT_EQ(list()->errorView()->errorMessageLabel()->text(), QStringLiteral("请求失败,请重试"));
  EXPECT_FALSE(driver->isVisibleOnScreen(list()->sectionsLoadingView()));
  png(QStringLiteral("list-error-3"), list()->view());
  list()->changeSectionlistDisplayWithOption(7);  // unknown: nothing changes
  EXPECT_EQ(list()->displayOption(), 3);
  list()->changeSectionlistDisplayWithOption(1);
  driver->settle();
  EXPECT_TRUE(driver->isVisibleOnScreen(table()));
  EXPECT_FALSE(driver->isVisibleOnScreen(list()->errorView()));

  // The downloaded list counts the rows it loaded and has no pulls.
  list()->changeDisplayListType(1);
  list()->refreshSectionListWithSections(list()->ownerVM()->bookSections().mid(0, 7));
  list()->checkRefreshViewShouldBeDisable();
  driver->settle();
  EXPECT_EQ(list()->sectionCountLabel()->text(), QStringLiteral("共7章节"));
  EXPECT_EQ(list()->btnRightBtn()->currentTitle(), QStringLiteral("批量删除"));
  EXPECT_EQ(header(table()), nullptr);
  EXPECT_EQ(footer(table()), nullptr);
  png(QStringLiteral("list-downloaded"), list()->view());

  // The check flags: one unchecked flag per loaded row, built on first read.
  ObservableList<bool>& flags = list()->selectedIndexPaths();
  EXPECT_EQ(flags.items(), QList<bool>(7, false));
  QList<bool> replaced;
  flags.observe(list(), [&](const ListChange<bool>& c) { replaced = c.newElements; });
  flags.replace(2, true);
  EXPECT_EQ(replaced, QList<bool>{true});
  EXPECT_EQ(&list()->selectedIndexPaths(), &flags);
}

}  // namespace
}  // namespace zq::test::section_list_screen_test
