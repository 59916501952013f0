// Sharing end to end with the platform stand-ins and the local service: the registry, the
// menu of each scene and its geometry, each target's message and share flag, the answers
// (success, failure, cancel, repeated, unsolicited), the report and the points, and the
// web pages' copy-link and refresh entries.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQSection.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/FakeQQ.h"
#include "platform/outside/FakeWeChat.h"
#include "platform/outside/FakeWeibo.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHud.h"
#include "social/TencentQQShareAdapter.h"
#include "social/WeiboShareAdapter.h"
#include "social/ZQShareModelConstructor.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/share/ZQShareMenu.h"
#include "social/ui/share/ZQShareNewManager.h"
#include "social/ui/share/ZQShareReloadActionAdapter.h"
#include "support/BarHost.h"
#include "support/TestSupport.h"

namespace zq::test::share_menu_test {
namespace {

using Dispatcher = ZQShareNewManager;
const QString kSharePath = QStringLiteral("/zzharu/userclient/ClientAddShare.action");
// The order matters: it is the order of the grid, and choose() turns a title into a row by its
// position in the menu's list. Web menus append their own entries after these five.
const QStringList kAppEntries{QStringLiteral("朋友圈"), QStringLiteral("微信好友"), QStringLiteral("QQ好友"),
                              QStringLiteral("QQ空间"), QStringLiteral("新浪微博")};

// A web page that reloads when asked and closes the menu, as the in-app page does.
class Page : public QObject, public ZQShareReloadActionAdapterDelegate {
 public:
  void shareActionReload(ZQShareReloadActionAdapter*) override {
    ++reloads;
    Dispatcher::dismissMenu();
  }
  // Counted per page, so a test with two pages can tell which of them was asked to reload.
  int reloads = 0;
};

class ShareMenuTest : public SocialUiTest {
 protected:
  // The dispatcher's state is static and survives a test, so it is reset first. The fakes go in
  // before registerShareSDK(), because that call hands over the WeChat app id that a test later
  // reads back from the fake.
  void SetUp() override {
    SocialUiTest::SetUp();
    Dispatcher::resetForTesting();
    ServiceRegistry::install<WeChatApi>(wechat);
    ServiceRegistry::install<QQApi>(qq);
    ServiceRegistry::install<WeiboApi>(weibo);
    weibo->registerApp(QStringLiteral("2837419065"));
    ZQShareManager::registerShareSDK();
    showScreen(QStringLiteral("青石街旧事"));
  }
  // The menus show over a screen with the app's bar, as over the book's detail or a web page.
  void showScreen(const QString& title) {
    screen = new AppBarScreen(title);
    showPushed(screen);
  }
  // The menu's picture, over the screen's bar and with nothing under the status bar.
  void saveOverScreen(const QString& name, const QString& title) {
    // A failed ASSERT leaves only this helper, not the test that called it; the test carries on
    // without the picture.
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->barTitle(), title);
    EXPECT_EQ(shownUnderStatusBar(*driver), QStringList()) << name.toStdString();
    save(name);
  }
  void TearDown() override {
    // The dispatcher lets go of its state while the platform fakes are still installed, and only
    // then are they withdrawn.
    Dispatcher::resetForTesting();
    ServiceRegistry::install<WeChatApi>(nullptr);
    ServiceRegistry::install<QQApi>(nullptr);
    ServiceRegistry::install<WeiboApi>(nullptr);
    SocialUiTest::TearDown();
  }
  // Builds a fresh record on each call, so no test sees another's changes. The id 101 and the two
  // names come back in the expected link, title and report.
  static std::shared_ptr<ZQBookDetail> xiyou() {
    auto b = std::make_shared<ZQBookDetail>();
    b->bId = 101;
    b->setName(QStringLiteral("青石街旧事"));
    b->setAnnouncer(QStringLiteral("白露"));
    return b;
  }
  void shareBook() {
    ZQShareManager::defaultShareManeger().shareContentWithInfo(xiyou());
    // The menu is only read or tapped after its opening has settled.
    driver->settle();
  }
  // Chooses the entry titled `title`.
  bool choose(const QString& title) {
    ZQShareMenu* menu = Dispatcher::currentMenu();
    if (!menu) return false;
    // A title that isn't in the menu gives index -1, which is passed on unchanged. The result says
    // that a row was chosen, not that the share went through: it is true even when the target app
    // isn't installed.
    const bool chosen = Dispatcher::chooseRow(int(menu->items().indexOf(title)));
    driver->settle();
    return chosen;
  }
  QString alertTitle() const {
    auto* alert = ui::AlertController::visibleAlert();
    // No alert and an alert with an empty title look the same here; tests that go on to use the
    // alert compare against a real title first.
    return alert ? alert->alertTitle() : QString();
  }
  std::shared_ptr<FakeWeChat> wechat = std::make_shared<FakeWeChat>();
  std::shared_ptr<FakeQQ> qq = std::make_shared<FakeQQ>();
  std::shared_ptr<FakeWeibo> weibo = std::make_shared<FakeWeibo>();
  // Guarded pointer: it turns null once the screen is destroyed, which saveOverScreen() checks
  // before using it.
  QPointer<AppBarScreen> screen;
};

TEST_F(ShareMenuTest, RegistryRefusesRepeatsAndTheAppMenuListsFiveTargetsInOrder) {
  // SetUp() has already registered this name, so a repeat is refused. Registering the whole set
  // again is harmless too: the count stays at four.
  EXPECT_FALSE(Dispatcher::registerShareAdatper(QStringLiteral("WeiboShareAdapter")));
  ZQShareManager::registerShareSDK();
  EXPECT_EQ(Dispatcher::defaultManager().adapterClasses().size(), 4);
  shareBook();
  ASSERT_TRUE(Dispatcher::currentMenu());
  EXPECT_EQ(Dispatcher::defaultManager().adapters().size(), 4);
  // Four adapters give five entries here, so adapters and entries don't correspond one to one.
  EXPECT_EQ(Dispatcher::currentMenu()->items(), kAppEntries);
  {
    // A grid of four columns: the fifth entry opens the second row under the first.
    ui::CollectionView* grid = Dispatcher::currentMenu()->collection();
    const QRectF first = grid->frameForItemAtIndexPath(ui::IndexPath(0, 0));
    const QRectF fifth = grid->frameForItemAtIndexPath(ui::IndexPath(0, 4));
    // Exact equality holds because the cells have no gap: the second row starts where the first
    // one ends.
    EXPECT_EQ(fifth.x(), first.x());
    EXPECT_EQ(fifth.y(), first.bottom());
    EXPECT_EQ(fifth.size(), first.size());
  }
  saveOverScreen(QStringLiteral("share-menu-app"), QStringLiteral("青石街旧事"));
  // The grey layer closes it.
  ASSERT_TRUE(driver->tap(Dispatcher::currentMenu()->grayBackground()));
  driver->settle();
  EXPECT_FALSE(Dispatcher::currentMenu());
}

TEST_F(ShareMenuTest, AnUnknownNameGivesOnlyCancelAndTheNextShowingTriesAgain) {
  // Starts again from an empty registry, because the unknown name has to be registered before the
  // adapters are first created.
  Dispatcher::resetForTesting();
  ZQShareManager::registerShareSDK();
  Dispatcher::registerShareAdatper(QStringLiteral("NoSuchAdapter"));
  shareBook();
  ASSERT_TRUE(Dispatcher::currentMenu());
  // One name that can't be created empties the whole list, including the targets that are known.
  EXPECT_TRUE(Dispatcher::currentMenu()->items().isEmpty());
  EXPECT_TRUE(Dispatcher::defaultManager().adapters().isEmpty());
  ASSERT_TRUE(driver->tap(Dispatcher::currentMenu()->cancel()));
  driver->settle();
  EXPECT_FALSE(Dispatcher::currentMenu());
  // The failed attempt wasn't kept, so the next showing builds the adapters afresh and now
  // succeeds. The plain base adapter adds no entry of its own, which is why the usual five come
  // back.
  Dispatcher::setFactory(QStringLiteral("NoSuchAdapter"), [] { return ZQShareAdapter::create<ZQShareAdapter>(); });
  shareBook();
  EXPECT_EQ(Dispatcher::currentMenu()->items(), kAppEntries);
  // Factories are set on the dispatcher as a whole, so this one is withdrawn to keep it from later
  // tests.
  Dispatcher::setFactory(QStringLiteral("NoSuchAdapter"), nullptr);
}

TEST_F(ShareMenuTest, TheMenuGridHoldsFourToARowAndOnlyEntriesActOnTaps) {
  // The width is a quarter of the grid, rounded down: 308 / 4 = 77, and 363 / 4 = 90.75 gives 90.
  // Rounding up to 91 would need 364 points and push the fourth entry onto the next row.
  EXPECT_EQ(ZQShareMenu::itemSizeForGridWidth(308), QSizeF(77, 94));
  EXPECT_EQ(ZQShareMenu::itemSizeForGridWidth(363), QSizeF(90, 110));
  shareBook();
  ZQShareMenu* menu = Dispatcher::currentMenu();
  ASSERT_TRUE(menu);
  // The panel is anchored to the bottom of a 375 by 667 screen: it starts at 352 and ends at 667.
  // The grid inside is 12 narrower than the panel.
  EXPECT_EQ(menu->wrapperView()->frame(), QRectF(0, 667 - 315, 375, 315));
  EXPECT_EQ(menu->collection()->frame().width(), 363);
  EXPECT_EQ(menu->grayBackground()->alpha(), 1);
  const auto cells = driver->findAll<ui::CollectionViewCell>(menu->collection());
  ASSERT_EQ(cells.size(), 5);
  QList<QPointF> origins;
  for (auto* c : cells) origins << c->frame().topLeft();
  // The order in which the cells are found isn't relied on. Sorting by row and then by column puts
  // the second-row entry at index 4.
  std::sort(origins.begin(), origins.end(), [](const QPointF& a, const QPointF& b) {
    return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
  });
  // Four in the first row, the fifth in the second.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(origins[i].y(), 0) << i;
  // The second row starts one cell height down, with no spacing in between.
  EXPECT_EQ(origins[4].y(), 110);
  EXPECT_EQ(cells.first()->frame().size(), QSizeF(90, 110));
  // A tap on the panel outside the entries does nothing.
  ASSERT_TRUE(driver->tapAt(QPointF(360, 667 - 100)));
  driver->settle();
  // The same pointer shows that the menu was neither closed nor replaced by a new one.
  EXPECT_EQ(Dispatcher::currentMenu(), menu);
  // An entry whose adapter is gone does nothing either.
  ZQShareMenu::doTarget(nullptr, [](const ZQShareContent&) { ADD_FAILURE() << "ran"; }, {});
  ASSERT_TRUE(driver->tap(menu->cancel()));
  driver->settle();
  EXPECT_FALSE(Dispatcher::currentMenu());
}

TEST_F(ShareMenuTest, MomentsSendsAWebPageMessageAndItsAnswerIsReportedForPoints) {
  shareBook();
  ASSERT_TRUE(choose(QStringLiteral("朋友圈")));
  EXPECT_FALSE(Dispatcher::currentMenu());  // the begin closes it
  // Stops here if nothing was sent, since back() on an empty list is undefined.
  ASSERT_FALSE(wechat->requests().empty());
  // get_if gives null when the request is of another kind, so the next line also checks that a
  // message was sent.
  const auto* message = std::get_if<WXMessageRequest>(&wechat->requests().back());
  ASSERT_TRUE(message);
  EXPECT_EQ(message->scene, WXMessageRequest::Timeline);
  // Type 4 is a book and 101 its id; the report below carries the same pair as entityType and
  // entityId.
  EXPECT_EQ(message->url, ZQShareModelConstructor::constructURLWithType(4, 101));
  // Only the beginning is compared, because the book's link follows the sentence in the title.
  EXPECT_TRUE(message->title.startsWith(QStringLiteral("由白露主播的《青石街旧事》，推收听。")));
  EXPECT_TRUE(message->description.isEmpty());
  EXPECT_FALSE(message->thumbnail.isEmpty());
  EXPECT_EQ(wechat->appId(), QStringLiteral("wx3c5f9a7e1d2b4068"));

  EXPECT_TRUE(ZQShareManager::handleResp(WXResponse{WXResponse::Kind::Message, WXResponse::kSuccess, {}, {}, {}}));
  // The prefix is enough to wait for, as it appears once the report has been answered. The exact
  // text with the points is compared afterwards.
  ASSERT_TRUE(driver->runUntil([] { return ui::ProgressHud::text().startsWith(QStringLiteral("分享成功")); }));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("分享成功积分+5"));
  const QVariantMap report = lastParams(kSharePath);
  EXPECT_TRUE(hasParams(report, {{QStringLiteral("entityId"), 101},
                                 {QStringLiteral("sonId"), 0},
                                 {QStringLiteral("entityType"), 4},
                                 {QStringLiteral("opType"), 1},
                                 {QStringLiteral("shareFlag"), 8}}));
  // The request id is digits, a point and exactly six more digits, so trailing zeros must not be
  // dropped when it is formatted.
  EXPECT_TRUE(report.value(QStringLiteral("reqId")).toString().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d{6}$"))));

  // The same answer again, or one nobody asked for: taken and dropped, no second report.
  EXPECT_TRUE(ZQShareManager::handleResp(WXResponse{WXResponse::Kind::Message, WXResponse::kSuccess, {}, {}, {}}));
  // Absence can only be shown once nothing is under way; counting straight away could miss a
  // second report that is still travelling.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(received(kSharePath).size(), 1);
  // Answers that are not share answers go on to the app delegate.
  EXPECT_FALSE(ZQShareManager::handleResp(WXResponse{WXResponse::Kind::Auth, WXResponse::kSuccess, {}, {}, {}}));
  // A default Weibo answer isn't of the message kind, so it is left to others. Tests that want a
  // share answer have to set the kind themselves.
  EXPECT_FALSE(ZQShareManager::handleResp(WeiboResponse{}));
}

TEST_F(ShareMenuTest, EachTargetCarriesItsFlagAndReportsOutcomesAsThePlatformSays) {
  // Each case pairs an entry with the flag its report must carry and a maker for the success
  // answer in that platform's own form.
  struct Case {
    QString entry;
    qint64 flag;
    std::function<ZQPlatformResponse()> success;
  };
  const Case cases[] = {
      {QStringLiteral("朋友圈"), 8, [] { return ZQPlatformResponse(WXResponse{}); }},
      {QStringLiteral("微信好友"), 4, [] { return ZQPlatformResponse(WXResponse{}); }},
      {QStringLiteral("QQ好友"), 16, [] { return ZQPlatformResponse(QQResponse{QStringLiteral("0"), {}}); }},
      {QStringLiteral("QQ空间"), 1, [] { return ZQPlatformResponse(QQResponse{QStringLiteral("0"), {}}); }},
      {QStringLiteral("新浪微博"), 2, [] {
         WeiboResponse r;
         // Without this kind the answer would not be taken as a share answer. The default
         // WXResponse, by contrast, already counts as a successful message.
         r.kind = WeiboResponse::Kind::Message;
         return ZQPlatformResponse(r);
       }},
  };
  // The service's list of received requests grows through the whole test, so the expected count
  // has to grow with it.
  int reports = 0;
  for (const Case& c : cases) {
    // "addPoint" 0 reads as a share without points.
    answerNext(kSharePath, QStringLiteral("{\"status\":0,\"addPoint\":0}"));
    // Starting a share closes the menu, so each pass has to open a new one.
    shareBook();
    ASSERT_TRUE(choose(c.entry)) << c.entry.toStdString();
    EXPECT_TRUE(ZQShareManager::handleResp(c.success()));
    ++reports;
    ASSERT_TRUE(driver->runUntil([&] { return received(kSharePath).size() == reports; })) << c.entry.toStdString();
    EXPECT_TRUE(hasParams(lastParams(kSharePath), {{QStringLiteral("shareFlag"), c.flag}})) << c.entry.toStdString();
    ASSERT_TRUE(driver->runUntil([] { return ui::ProgressHud::text() == QStringLiteral("分享成功"); }));
  }
  // Friends and Qzone both go out through the QQ fake, hence two messages from five passes.
  EXPECT_EQ(qq->sentMessages().size(), 2u);
  // value() gives an invalid QVariant when there are fewer than three arguments, so a shorter call
  // fails the comparison instead of reading past the end.
  EXPECT_TRUE(weibo->calls().back().arguments.value(2) == QVariant(QStringLiteral("all")));

  // Failures the platforms report: no report to the service.
  shareBook();
  ASSERT_TRUE(choose(QStringLiteral("新浪微博")));
  WeiboResponse cancelled;
  cancelled.kind = WeiboResponse::Kind::Message;
  // The two platforms differ on a cancel: Weibo's alert carries a message of its own, while
  // WeChat's below has only the title.
  cancelled.statusCode = WeiboResponse::kUserCancel;
  EXPECT_TRUE(ZQShareManager::handleResp(cancelled));
  driver->settle();
  EXPECT_EQ(alertTitle(), QStringLiteral("分享失败"));
  EXPECT_EQ(ui::AlertController::visibleAlert()->message(), QStringLiteral("分享取消"));
  // The alert is closed before the next menu opens, so the later title check can't be met by this
  // one.
  ui::AlertController::visibleAlert()->tapAction(0);
  driver->settle();
  shareBook();
  ASSERT_TRUE(choose(QStringLiteral("微信好友")));
  EXPECT_TRUE(ZQShareManager::handleResp(WXResponse{WXResponse::Kind::Message, WXResponse::kUserCancel, {}, {}, {}}));
  driver->settle();
  EXPECT_EQ(alertTitle(), QStringLiteral("分享失败"));
  EXPECT_TRUE(ui::AlertController::visibleAlert()->message().isEmpty());
  ui::AlertController::visibleAlert()->tapAction(0);
  driver->settle();
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  // The count is still that of the five successes: neither cancelled share was reported.
  EXPECT_EQ(received(kSharePath).size(), reports);
}

TEST_F(ShareMenuTest, AMissingAppLeavesTheMenuOpenAndAFailedReportSaysSo) {
  qq->setInstalled(false);
  shareBook();
  // Choosing the row succeeds although the share can't start; the failure shows up as an alert.
  ASSERT_TRUE(choose(QStringLiteral("QQ好友")));
  EXPECT_EQ(alertTitle(), QStringLiteral("错误"));
  EXPECT_EQ(ui::AlertController::visibleAlert()->message(), QStringLiteral("QQ客户端没有安装"));
  // The menu closes only when a share begins. This one never did, so the user can pick another
  // target.
  EXPECT_TRUE(Dispatcher::currentMenu());
  EXPECT_TRUE(qq->sentMessages().empty());
  ui::AlertController::visibleAlert()->tapAction(0);
  driver->settle();

  // A report the service refuses: its message; one without a message: "分享失败".
  answerNext(kSharePath, QStringLiteral("{\"status\":2,\"msg\":\"今日分享次数已满\"}"));
  // No shareBook() is needed first, because the menu from the failed QQ attempt is still open.
  ASSERT_TRUE(choose(QStringLiteral("朋友圈")));
  ZQShareManager::handleResp(WXResponse{});
  ASSERT_TRUE(driver->runUntil([] { return ui::ProgressHud::text() == QStringLiteral("今日分享次数已满"); }));
  failNext(kSharePath, QStringLiteral("body=malformed"));
  shareBook();
  ASSERT_TRUE(choose(QStringLiteral("朋友圈")));
  ZQShareManager::handleResp(WXResponse{});
  // The previous refusal may still be on display when the wait begins, so its text is excluded
  // explicitly; otherwise the old message could satisfy the wait.
  ASSERT_TRUE(driver->runUntil([] {
    return ui::ProgressHud::kind() == ui::ProgressHud::Kind::Error && ui::ProgressHud::text() != QStringLiteral("今日分享次数已满");
  }));
  EXPECT_FALSE(ui::ProgressHud::text().isEmpty());
}

TEST_F(ShareMenuTest, WebMenusCopyTheLinkAndRefreshTheLatestPage) {
  showScreen(QStringLiteral("活动"));
  // Both pages live on the stack for the whole test, since the refresh adapters call back into
  // them.
  Page first, second;
  const QString address = QStringLiteral("http://127.0.0.1:18686/files/web/second.html");
  auto* reload = ZQShareAdapter::create<ZQShareReloadActionAdapter>();
  reload->setActionDelegate(&first, &first);
  // The caller's own adapter is passed alongside the content, and its refresh entry comes after
  // the five targets and before the copy entry.
  Dispatcher::showShareMenuInWebviewWithShareContent(ZQShareContent::webPage(address, QStringLiteral("活动")), {reload});
  driver->settle();
  ASSERT_TRUE(Dispatcher::currentMenu());
  EXPECT_EQ(Dispatcher::currentMenu()->items(),
            kAppEntries + QStringList({QStringLiteral("刷新"), QStringLiteral("复制链接")}));
  saveOverScreen(QStringLiteral("share-menu-web"), QStringLiteral("活动"));
  ASSERT_TRUE(choose(QStringLiteral("复制链接")));
  // The link is copied exactly as the page gave it, without a title or any added parameters.
  EXPECT_EQ(ui::Pasteboard::general().string(), address);
  EXPECT_EQ(alertTitle(), QStringLiteral("已复制链接"));
  ui::AlertController::visibleAlert()->tapAction(0);
  driver->settle();
  // Copying isn't a share that begins, so the menu stays open behind the alert and has to be
  // cancelled by hand.
  EXPECT_TRUE(Dispatcher::currentMenu());
  ASSERT_TRUE(driver->tap(Dispatcher::currentMenu()->cancel()));
  driver->settle();

  // A second page: its refresh adapter hands its page to the kept one.
  auto* again = ZQShareAdapter::create<ZQShareReloadActionAdapter>();
  again->setActionDelegate(&second, &second);
  // This time the page has no title yet, which doesn't keep the menu from opening.
  Dispatcher::showShareMenuInWebviewWithShareContent(ZQShareContent::webPage(address, QString()), {again});
  driver->settle();
  // The second adapter isn't listed beside the first; one refresh entry remains, now bound to the
  // latest page.
  EXPECT_EQ(Dispatcher::currentMenu()->items().count(QStringLiteral("刷新")), 1);
  ASSERT_TRUE(choose(QStringLiteral("刷新")));
  // Had the kept adapter held on to its old delegate, the first page would have been reloaded
  // instead.
  EXPECT_EQ(first.reloads, 0);
  EXPECT_EQ(second.reloads, 1);
  EXPECT_FALSE(Dispatcher::currentMenu());
  // The web-page report names its link.
  shareBook();
  // Entries added for a web page don't carry over into the next app menu.
  EXPECT_FALSE(Dispatcher::currentMenu()->items().contains(QStringLiteral("复制链接")));
}

TEST_F(ShareMenuTest, ThePagesHandOverTheirContentForms) {
  auto& share = ZQShareManager::defaultShareManeger();
  auto chapter = std::make_shared<ZQSection>();
  share.shareSoloPlayerWithInfo(xiyou(), chapter, 4);
  driver->settle();
  // A reference to the dispatcher's current content, so it has to be read before the menu is
  // dismissed and the next share takes its place.
  const ZQShareContent& track = Dispatcher::currentContent();
  ASSERT_EQ(track.list.size(), 4u);
  // The last item of a list names its form: 3 for a track and 2 for a post. The 4 passed in above
  // sits just before it, at index 2.
  EXPECT_EQ(track.listKind(), 3);
  EXPECT_EQ(track.numberAt(2), 4);
  // Compares shared pointers, so it checks that the very same record was handed over and not a
  // copy.
  EXPECT_EQ(track.recordAt<ZQSection>(1), chapter);
  Dispatcher::dismissMenu();
  driver->settle();
  auto group = std::make_shared<ZQListenerGroupDetail>();
  share.shareListenerGroupTopicWithListenerGroup(group, std::make_shared<ZQListenerGroupDynamic>());
  driver->settle();
  const ZQShareContent& post = Dispatcher::currentContent();
  ASSERT_EQ(post.list.size(), 3u);
  EXPECT_EQ(post.listKind(), 2);
  EXPECT_EQ(post.recordAt<ZQListenerGroupDetail>(0), group);
  // The builder recognises the same list without further hints, which ties the form made by the
  // page to the record made for the platforms.
  EXPECT_EQ(ZQShareModelConstructor::shareModelWithModel(post).modelType, ZQShareModel::kPost);
}

// No fixture is needed: the conversions run directly on a model, with neither a menu nor the local
// service.
TEST(ShareMessages, ARecordWithoutAThumbnailSendsNoPictureAndUnknownPlatformsFlag32) {
  ZQShareModel bare;
  bare.title = QStringLiteral("标题");
  bare.url = QStringLiteral("http://127.0.0.1:18686/share.do?book=1&type=4");
  EXPECT_TRUE(TencentQQShareAdapter::messageToShareWithShareModel(bare).previewImage.isEmpty());
  const WeiboMessage weibo = WeiboShareAdapter::messageToShareWithShareModel(bare);
  // Weibo's text is the title alone here; the link is not appended a second time by the adapter.
  EXPECT_EQ(weibo.text, bare.title);
  EXPECT_TRUE(weibo.imageData.isEmpty());
  // The flags are separate bits and don't follow the platform numbers: platform 2 gives 16 and
  // platform 3 gives 1. Numbers on either side of 0 to 4 fall back to 32.
  const struct {
    qint64 platform, flag;
  } flags[] = {{0, 4}, {1, 8}, {2, 16}, {3, 1}, {4, 2}, {5, 32}, {-1, 32}};
  for (const auto& f : flags) EXPECT_EQ(Dispatcher::convertPlatoformToShareFlag(f.platform), f.flag) << f.platform;
}

}  // namespace
}  // namespace zq::test::share_menu_test
