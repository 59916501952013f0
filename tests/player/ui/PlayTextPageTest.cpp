// The player's text page against the local service: what each load shows (text, no text,
// failure, no network), one request for a chapter already held, the cache's fresh, stale
// and fallback entries on the virtual clock, e-book chapters chosen by the reading
// history, the error-state buttons, a superseded reply dropped, and hostile replies.
#include "ApiTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlayTextVC.h"
#include "player/ui/ZQPlayTextVM.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "screen/ui/LoadingView.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace zq::test::play_text_page_test {
namespace {

// Loads chapters into the text page and checks the visible result, the requests the service
// received and the entries left in the cache. PlayTextPageTest puts the page in a TextHost under a
// navigation controller and window; a case starts a load, waits for the loading view to go and
// then reads the text view or the error view. Type 0 means no text, type 1 names a chapter and
// type 2 names an e-book. Cache and reading history are shared stores, so SetUp empties both.
// Service failures and holds have to be armed before the load they are meant to hit.
const QString kTextPath = QStringLiteral("/zzharu/bookclient/ClientGetResourceDetail.action");
const QString kPathPath = QStringLiteral("/zzharu/gateway/entityPath.action");
constexpr qint64 kEBook = 9101;

// Records the hand-over instead of opening a reader. The two lists grow together, so entry i of
// one belongs to entry i of the other, and their length tells how often the button reached the
// delegate.
class ReaderDelegate : public ZQPlayTextVCDelegate {
 public:
  void pushVC(ui::ViewController* page, quint64 book) override {
    pages.append(page);
    books.append(book);
  }
  QList<ui::ViewController*> pages;
  QList<quint64> books;
};

// The page fills a dark host screen, as on the pager.
class TextHost : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    view()->setBackgroundColor(QColor(58, 66, 84));
    page = new ZQPlayTextVC;
    // The containment order matters: the child is registered first, its view is added next, and
    // the child is told last that the move is complete.
    addChildViewController(page);
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
  }
  void viewDidLayoutSubviews() override {
    ZQBaseVC::viewDidLayoutSubviews();
    // Set on every layout pass, not once at load, so the page follows whatever size the host is
    // given.
    page->view()->setFrame(view()->bounds());
  }
  // Null until the host's view has loaded, which open() brings about by showing the window.
  ZQPlayTextVC* page = nullptr;
};

class PlayTextPageTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQRBookHistoryInfo::resetStore();
    ZQRBookHistoryInfo::removeHardBookHistory();
    // An entry left by an earlier case would answer a load without a request and upset the request
    // counts.
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    network->setStatus(NetworkInfo::ReachableViaWiFi);
  }
  void TearDown() override {
    // The guards are needed because the cache case never opens a page, and because two cases call
    // TearDown() and SetUp() themselves, so the final TearDown() finds nothing open. The page is
    // detached and pending work settled while the window still exists.
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    driver.reset();
    // open() changes the process-wide device profile, so the default is put back for later tests.
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }
  ZQPlayTextVC* open(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    // The profile is set before the driver and window are built, so that both start out with the
    // requested screen.
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    host = new TextHost;
    ui::ViewController::setRootViewController(window.get(), new ui::NavigationController(host));
    window->makeKeyAndVisible();
    driver->settle();
    return host->page;
  }
  ZQPlayTextVC* page() const { return host->page; }
  // A loading view may exist and yet be hidden or detached, so all three conditions are needed
  // before it counts as shown.
  bool loadingShown() const {
    ZQRLoadingView* loading = zqr_loadingView(host->page);
    return loading && !loading->isHidden() && loading->superview();
  }
  // The message of the page's error state, empty while none shows.
  QString hint() const {
    ZQErrorView* error = zqr_ErrorView(host->page->view());
    return error->superview() && !error->isHidden() ? error->errorMessageLabel()->text() : QString();
  }
  // Reads the label whether or not the error view is showing, so the result means something only
  // once hint() has returned a message. The same holds for reloadShown().
  QString hintDetail() const { return zqr_ErrorView(host->page->view())->errorDetailLabel()->text(); }
  bool reloadShown() const { return !zqr_ErrorView(host->page->view())->reloadButton()->isHidden(); }
  // Waits for the loading view to go.
  void waitLoaded() {
    // A timeout ends this helper alone; the calling test goes on to its next check with the
    // failure recorded.
    ASSERT_TRUE(spinUntil([&] { return !loadingShown(); })) << "still loading";
    driver->settle();
  }
  int requests(const QString& path, const QString& key, const QString& value) const {
    int n = 0;
    for (const auto& r : received(path)) {
      const QJsonObject o = r.toObject();
      const QJsonObject q = o.value(QStringLiteral("query")).toObject();
      const QJsonObject f = o.value(QStringLiteral("form")).toObject();
      // The parameter may travel in the query or in the form, and a request carrying it in both
      // counts once. Values are compared as strings, so a parameter recorded as a JSON number
      // would not match.
      if (q.value(key).toString() == value || f.value(key).toString() == value) ++n;
    }
    return n;
  }
  static QString storedText(const QString& key) {
    return ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(key);
  }
  void shot(const QString& name) {
    driver->settle();
    // savePng() returns the path it wrote, and an empty one means that no picture was saved.
    EXPECT_FALSE(driver->savePng(outputDir() + QStringLiteral("/player"), name).isEmpty());
  }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  // Neither deleted nor cleared by TearDown(), so after one the helpers that go through it need a
  // new open() first.
  TextHost* host = nullptr;
};

TEST_F(PlayTextPageTest, TypeZeroShowsNoTextAtOnceWithoutARequest) {
  ZQPlayTextVC* p = open();
  // Old text is planted so that the check for an empty text view below proves the load cleared it.
  p->textView()->setText(QStringLiteral("旧的文本"));
  p->loadTextWithTextType(0, 1011);
  // There is no waiting before these checks: with type 0 the page must reach its final state
  // inside the call.
  EXPECT_FALSE(loadingShown());
  EXPECT_EQ(hint(), QStringLiteral("暂无文本"));
  EXPECT_EQ(hintDetail(), QStringLiteral("这个书籍章节没有可阅读文本"));
  EXPECT_FALSE(reloadShown());
  EXPECT_EQ(p->textView()->text(), QString());
  EXPECT_EQ(p->viewModel()->sectionId(), 1011);
  // Runs whatever the load may have queued, since a count of zero taken earlier would prove
  // little.
  drainMainQueue();
  EXPECT_EQ(requests(kTextPath, QStringLiteral("id"), QStringLiteral("1011")), 0);
}

TEST_F(PlayTextPageTest, ChapterTextIsShownStyledAndRequestedOnceForTheSameChapter) {
  ZQPlayTextVC* p = open();
  p->loadTextWithTextType(1, 1011);
  // Checked before the event loop runs again, so the reply cannot have been handled yet.
  EXPECT_TRUE(loadingShown());
  EXPECT_EQ(zqr_loadingView(p)->title(), QStringLiteral("正在加载文本"));
  EXPECT_TRUE(p->textView()->isHidden());
  waitLoaded();
  EXPECT_FALSE(p->textView()->isHidden());
  EXPECT_EQ(p->textView()->text(), QStringLiteral("青石街旧事·第一章 雨巷：一条老街上的三段往事。"));
  ASSERT_TRUE(p->textView()->attributedText().has_value());
  const ui::TextAttributes a = p->textView()->attributedText()->attributesAt(0);
  ASSERT_TRUE(a.paragraph.has_value());
  EXPECT_EQ(a.paragraph->lineSpacing, 7);
  EXPECT_EQ(a.paragraph->paragraphSpacing, 24);
  EXPECT_EQ(a.paragraph->firstLineHeadIndent, 30);
  EXPECT_EQ(a.paragraph->alignment, ui::TextAlignment::Justified);
  EXPECT_EQ(a.color, QColor(Qt::white));
  EXPECT_EQ(hint(), QString());
  // Plain text: 20 on every side.
  const QRectF page = p->view()->bounds();
  EXPECT_EQ(p->textView()->frame(), QRectF(20, 20, page.width() - 40, page.height() - 40));
  // The same chapter again (the pager asks on every arrival): nothing more is asked.
  p->loadTextWithTextType(1, 1011);
  // The page already holds 1011, so not even the loading view may flash up; the request count of 1
  // below confirms that nothing was sent.
  EXPECT_FALSE(loadingShown());
  drainMainQueue();
  EXPECT_EQ(requests(kTextPath, QStringLiteral("id"), QStringLiteral("1011")), 1);
  // Type 1 entries are keyed by the chapter id.
  EXPECT_FALSE(storedText(QStringLiteral("ZQPlayTextVM_sectionID1011")).isEmpty());
  shot(QStringLiteral("text-page-text-375"));
}

TEST_F(PlayTextPageTest, AChapterWithoutTextAfterOneWithTextShowsNoText) {
  ZQPlayTextVC* p = open();
  // Text is on screen first, so the second load has to hide the text view as well as show the
  // hint.
  p->loadTextWithTextType(1, 1012);
  waitLoaded();
  ASSERT_FALSE(p->textView()->isHidden());
  p->loadTextWithTextType(1, 1019);
  waitLoaded();
  EXPECT_EQ(hint(), QStringLiteral("暂无文本"));
  // A chapter without text is a completed load, not a failure, so there is nothing to reload.
  EXPECT_FALSE(reloadShown());
  EXPECT_TRUE(p->textView()->isHidden());
  shot(QStringLiteral("text-page-no-text-375"));
}

TEST_F(PlayTextPageTest, CacheIsServedWhileFreshAskedForWhenStaleAndUsedWhenTheRequestFails) {
  // Must exist before the entry is written, so that the entry's age is measured on this clock from
  // the start.
  ScopedVirtualClock clock;
  ZQPlayTextVM model;
  // Type and section come before the write because the cache key is built from them.
  model.setTextType(1);
  model.setSectionId(1013);
  model.cacheDataWithJsonObject(QJsonObject{{QStringLiteral("text"), QStringLiteral("缓存里的文本")}});
  EXPECT_EQ(model.cacheKey(), QStringLiteral("ZQPlayTextVM_sectionID1013"));

  QString shown;
  int failures = 0;
  // Returns after either callback. Clearing `shown` first keeps the result of an earlier load from
  // passing for the new one.
  auto load = [&] {
    shown.clear();
    bool done = false;
    model.loadDataWithSuccessBlock(
        [&](ZQPlayTextVM* m) {
          shown = m->text();
          done = true;
        },
        [&](const ZQErrorPtr&, ZQPlayTextVM*) {
          ++failures;
          done = true;
        });
    ASSERT_TRUE(spinUntil([&] { return done; }));
  };
  // Fresh (a day less one second): no request.
  clock->advance(86399 * 1000);
  load();
  EXPECT_EQ(shown, QStringLiteral("缓存里的文本"));
  EXPECT_EQ(requests(kTextPath, QStringLiteral("id"), QStringLiteral("1013")), 0);
  // Stale, and the request fails: the old text stands in.
  clock->advance(2000);
  // The entry is now 86399 + 2 = 86401 seconds old, just past a day. The armed failure is used up
  // by this load, so the next request gets a normal reply.
  failNext(kTextPath, QStringLiteral("code=1"));
  load();
  EXPECT_EQ(shown, QStringLiteral("缓存里的文本"));
  // The fallback arrives through the success block, so the caller cannot tell it from a normal
  // load.
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(requests(kTextPath, QStringLiteral("id"), QStringLiteral("1013")), 1);
  // Stale, and the request succeeds: the new text, stored.
  load();
  // The failed request did not renew the old entry: it was still stale, so this load asked again.
  EXPECT_EQ(shown, QStringLiteral("青石街旧事·第三章 归人：一条老街上的三段往事。"));
  EXPECT_TRUE(storedText(model.cacheKey()).contains(QStringLiteral("第三章")));
  // A valid entry that is not an object counts as a miss.
  model.cacheDataWithJsonObject(QJsonValue(QStringLiteral("只是文本")));
  // The entry was written a moment ago and is fresh by age; its shape alone forces the request.
  load();
  // The count runs over the whole case: none while fresh, one that failed, one that succeeded and
  // one for the unusable entry make 3.
  EXPECT_EQ(requests(kTextPath, QStringLiteral("id"), QStringLiteral("1013")), 3);
  EXPECT_TRUE(shown.contains(QStringLiteral("第三章")));
}

TEST_F(PlayTextPageTest, FailuresOfferAReloadThatLoadsTheChapterAgain) {
  ZQPlayTextVC* p = open();
  failNext(kTextPath, QStringLiteral("code=1"));
  p->loadTextWithTextType(1, 1011);
  waitLoaded();
  EXPECT_EQ(hint(), QStringLiteral("加载文本失败"));
  EXPECT_TRUE(reloadShown());
  // The failed chapter must not stay recorded as held, or asking for it again would be skipped
  // like the repeated load of a chapter already shown.
  EXPECT_EQ(p->viewModel()->sectionId(), -1);
  shot(QStringLiteral("text-page-error-375"));
  // The reload has to bring back 1011 although the view model's section id reads -1 at this point.
  ASSERT_TRUE(driver->tap(zqr_ErrorView(p->view())->reloadButton()));
  waitLoaded();
  EXPECT_EQ(hint(), QString());
  EXPECT_TRUE(p->textView()->text().contains(QStringLiteral("第一章")));

  // No network: the request fails and the page says so.
  network->setStatus(NetworkInfo::NotReachable);
  // The status change is paired with an armed failure. The title then names the network, and the
  // usual failure message moves to the detail line.
  failNext(kTextPath, QStringLiteral("code=1"));
  p->loadTextWithTextType(1, 1012);
  waitLoaded();
  EXPECT_EQ(hint(), QStringLiteral("网络异常"));
  EXPECT_EQ(hintDetail(), QStringLiteral("加载文本失败"));
  EXPECT_TRUE(reloadShown());
  // The pager may ask for the failed chapter again.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  p->loadTextWithTextType(1, 1012);
  // No reload tap is needed here: a plain load of the failed chapter sends a new request.
  waitLoaded();
  EXPECT_TRUE(p->textView()->text().contains(QStringLiteral("第二章")));
}

TEST_F(PlayTextPageTest, ALateReplyForAnEarlierChapterIsCachedUnderItsOwnKeyButNotShown) {
  ZQPlayTextVC* p = open();
  // times=1 holds back a single request, so 1011 waits while 1012 is answered at once.
  control(*service, QStringLiteral("/_test/fail?path=%1&status=200&hold=1&times=1").arg(kTextPath));
  const int asked = arrived(kTextPath);
  p->loadTextWithTextType(1, 1011);
  // 1012 may be asked for only after 1011's request has reached the service; otherwise the hold
  // could catch the wrong one.
  ASSERT_TRUE(spinUntil([&] { return arrived(kTextPath) == asked + 1; }));  // 1011's request, held
  p->loadTextWithTextType(1, 1012);
  waitLoaded();
  EXPECT_TRUE(p->textView()->text().contains(QStringLiteral("第二章")));
  control(*service, QStringLiteral("/_test/release?path=") + kTextPath);
  // The held reply arrives later: stored for its own chapter, the page unchanged.
  ASSERT_TRUE(spinUntil([] { return !storedText(QStringLiteral("ZQPlayTextVM_sectionID1011")).isEmpty(); }));
  // Gives a wrong update of the page the chance to happen before the checks that rule it out.
  drainMainQueue();
  EXPECT_TRUE(p->textView()->text().contains(QStringLiteral("第二章")));
  EXPECT_FALSE(loadingShown());
  EXPECT_EQ(p->viewModel()->sectionId(), 1012);
  // The late reply must not land under the key of the chapter now on the page either.
  EXPECT_FALSE(storedText(QStringLiteral("ZQPlayTextVM_sectionID1012")).contains(QStringLiteral("第一章")));
}

TEST_F(PlayTextPageTest, HostileRepliesEndInAHint) {
  // The JSON travels inside the rule's query string, so its quotes, braces and other special
  // characters are percent-encoded; an opening brace becomes %7B.
  const auto content = [](const QString& body) -> QString {
    return QStringLiteral("content=") + QString::fromUtf8(QUrl::toPercentEncoding(body));
  };
  ZQPlayTextVC* p = open();
  // The id moves on after each load, so that neither a held chapter nor a cached entry can answer
  // for the next case.
  qint64 id = 2001;
  // A megabyte of text (stored as a reply of the service would be) is shown whole.
  const QString big(1024 * 1024, QChar(0x6587));
  // A second view model writes straight into the shared cache under the key the page will look up,
  // so the page finds the text there.
  ZQPlayTextVM stored;
  stored.setTextType(1);
  stored.setSectionId(id);
  stored.cacheDataWithJsonObject(QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("text"), big}});
  p->loadTextWithTextType(1, id++);
  waitLoaded();
  EXPECT_EQ(hint(), QString());
  EXPECT_EQ(p->textView()->text().size(), big.size());
  // A height far beyond one screen shows that the long text was laid out, not merely stored.
  EXPECT_GT(p->textView()->contentSize().height(), 10000);
  // Replies whose envelope is sound but whose content is not what the page reads. (Bodies
  // that are not JSON come last: the request layer then tries another host.)
  const struct {
    const char* name;
    QString path;
    quint64 type;
    QString rule;
    QString message;
  } cases[] = {
      {"text a number", kTextPath, 1, content(QStringLiteral("{\"status\":0,\"text\":42}")), QStringLiteral("暂无文本")},
      {"text an object", kTextPath, 1, content(QStringLiteral("{\"status\":0,\"text\":{\"a\":1}}")),
       QStringLiteral("暂无文本")},
      {"attach an object", kPathPath, 2, content(QStringLiteral("{\"status\":0,\"list\":[{\"attach\":{\"t\":1}}]}")),
       QStringLiteral("暂无文本")},
      {"list empty", kPathPath, 2, content(QStringLiteral("{\"status\":0,\"list\":[]}")), QStringLiteral("暂无文本")},
      {"list not an array", kPathPath, 2, content(QStringLiteral("{\"status\":0,\"list\":{\"attach\":\"x\"}}")),
       QStringLiteral("加载文本失败")},
      {"malformed", kTextPath, 1, QStringLiteral("body=malformed"), QStringLiteral("加载文本失败")},
      {"empty", kTextPath, 1, QStringLiteral("body=empty"), QStringLiteral("加载文本失败")},
  };
  // The expected messages follow one line: a text or attach of the wrong type, or an empty list,
  // counts as a chapter without text, while a list that is no array, or an unreadable body, counts
  // as a failed load.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failNext(c.path, c.rule);
    // Type 2 takes the e-book id first and the chapter second. The first such case runs with id
    // 2004 and so asks for e-book 2704.
    if (c.type == 2) p->loadTextWithTextType(2, 700 + id, id);
    else p->loadTextWithTextType(1, id);
    ++id;
    waitLoaded();
    EXPECT_EQ(hint(), c.message);
  }
}

TEST_F(PlayTextPageTest, EBookTextFollowsTheReadingHistoryAndLeadsToTheReader) {
  ZQPlayTextVC* p = open();
  ReaderDelegate reader;
  // No history: chapter 1.
  p->loadTextWithTextType(2, kEBook, 1011);
  waitLoaded();
  EXPECT_TRUE(p->textView()->text().contains(QStringLiteral("第一章")));
  // The chosen chapter number appears twice in the parameter: [1,1] without history, [3,3] once
  // the history stands at 3.
  EXPECT_EQ(lastParams(kPathPath).value(QStringLiteral("sections")).toString(), QStringLiteral("[1,1]"));
  EXPECT_TRUE(hasParams(lastParams(kPathPath), {{QStringLiteral("entityId"), kEBook},
                                               {QStringLiteral("entityType"), 10},
                                               {QStringLiteral("opType"), 1},
                                               {QStringLiteral("type"), 2}}));
  EXPECT_FALSE(lastParams(kPathPath).value(QStringLiteral("version")).toString().isEmpty());
  // The key joins the e-book id and its chapter number, so chapters of one e-book are cached
  // apart.
  EXPECT_EQ(storedText(QStringLiteral("ZQPlayTextVM_relativeID9101_1")).isEmpty(), false);
  // The 95-pt bottom margin over the orange read-all button.
  const QRectF page = p->view()->bounds();
  // 115 is the top margin of 20 plus the bottom margin of 95. The text therefore ends 95 above the
  // page's lower edge, and the button starts 1 below that and ends 60 above the edge.
  EXPECT_EQ(p->textView()->frame(), QRectF(20, 20, page.width() - 40, page.height() - 115));
  ui::Button* readAll = p->enterRelativeReaderBtn();
  EXPECT_EQ(readAll->superview(), p->view());
  EXPECT_EQ(readAll->frame(), QRectF(15, page.height() - 94, page.width() - 30, 34));
  EXPECT_EQ(readAll->titleForState(ui::StateNormal), QStringLiteral("进入阅读频道，阅读全部章节"));
  EXPECT_EQ(readAll->backgroundColor(), QColor(243, 156, 17));
  shot(QStringLiteral("text-page-ebook-375"));

  // Without a delegate the button does nothing; with one it names the e-book.
  ASSERT_TRUE(driver->tap(readAll));
  p->setTextVCDelegate(&reader);
  ASSERT_TRUE(driver->tap(readAll));
  // A single entry shows that the tap made before the delegate was set was not delivered later.
  EXPECT_EQ(reader.books, QList<quint64>{quint64(kEBook)});

  // With history at chapter 3, a second type-2 load asks for chapter 3 (type 2 always loads).
  auto history = std::make_shared<ZQRBookHistoryInfo>();
  history->bookId = kEBook;
  history->chapterSection = 3;
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(history);
  // The arguments are the same as in the first load, so only the stored history can move the
  // request to chapter 3.
  p->loadTextWithTextType(2, kEBook, 1011);
  waitLoaded();
  EXPECT_TRUE(p->textView()->text().contains(QStringLiteral("第三章")));
  EXPECT_EQ(lastParams(kPathPath).value(QStringLiteral("sections")).toString(), QStringLiteral("[3,3]"));
  const int asked = int(received(kPathPath).size());
  // Loaded again while the cache holds it: no request.
  p->loadTextWithTextType(2, kEBook, 1012);
  waitLoaded();
  // The playing chapter changed to 1012, but the history still points at e-book chapter 3, whose
  // entry was stored by the previous load.
  EXPECT_EQ(int(received(kPathPath).size()), asked);
}

TEST_F(PlayTextPageTest, EBookErrorStateHasReloadAndReadButtonsSideBySide) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    SCOPED_TRACE(profile.width);
    ZQPlayTextVC* p = open(profile);
    ReaderDelegate reader;
    p->setTextVCDelegate(&reader);
    failNext(kPathPath, QStringLiteral("code=1"));
    p->loadTextWithTextType(2, 9999, 1011);
    waitLoaded();
    EXPECT_EQ(hint(), QStringLiteral("加载文本失败"));
    ui::Button* reload = zqr_ErrorView(p->view())->reloadButton();
    ui::Button* read = p->enterRelativeReaderErrorBtn();
    EXPECT_EQ(read->superview(), zqr_ErrorView(p->view()));
    EXPECT_EQ(read->titleForState(ui::StateNormal), QStringLiteral("阅读全文"));
    // At width 320 this gives (320 - 184) / 2 = 68, so reload spans 68 to 160 and read 170 to 262,
    // with 10 between them; at 375 it gives 95.5.
    const double x = (profile.width - 184) / 2;
    // The y comes from the reload button itself, so these two checks prove a shared row and not a
    // particular height.
    EXPECT_EQ(reload->frame(), QRectF(x, reload->frame().y(), 92, 32));
    EXPECT_EQ(read->frame(), QRectF(x + 102, reload->frame().y(), 92, 32));
    shot(QStringLiteral("text-page-ebook-error-%1").arg(int(profile.width)));
    ASSERT_TRUE(driver->tap(read));
    // The failed load must not lose the e-book id, since the button still has to name it.
    EXPECT_EQ(reader.books, QList<quint64>{9999});
    // The reload asks for the e-book again.
    const int before = int(received(kPathPath).size());
    ASSERT_TRUE(driver->tap(reload));
    waitLoaded();
    // Checks that one more request went out, whatever the service answered.
    EXPECT_EQ(int(received(kPathPath).size()), before + 1);
    // The next profile needs a new window and an empty cache. The window also has to go before
    // this pass ends, because the page points to a delegate local to the loop body; SetUp() then
    // leaves a valid fixture for the framework's own TearDown().
    TearDown();
    SetUp();
  }
}

TEST_F(PlayTextPageTest, LoadingStateIsShownWhileTheReplyIsHeld) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    ZQPlayTextVC* p = open(profile);
    // shot() settles the page before saving, and without the hold the reply could arrive during
    // that time and end the loading state.
    control(*service, QStringLiteral("/_test/fail?path=%1&status=200&hold=1&times=1").arg(kTextPath));
    p->loadTextWithTextType(1, 1013);
    EXPECT_TRUE(loadingShown());
    shot(QStringLiteral("text-page-loading-%1").arg(int(profile.width)));
    control(*service, QStringLiteral("/_test/release?path=") + kTextPath);
    waitLoaded();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(driver->isVisibleOnScreen(p->textView()));
    EXPECT_TRUE(p->textView()->text().startsWith(QStringLiteral("青石街旧事"))) << p->textView()->text().toStdString();
    shot(QStringLiteral("text-page-text-%1").arg(int(profile.width)));
    // Without the emptied cache the second profile would find 1013 stored by the first and show it
    // without a request, so the hold would never take effect.
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace zq::test::play_text_page_test
