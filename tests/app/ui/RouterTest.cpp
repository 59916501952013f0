// The entity router: every route type with a sample entity gives its screen, built from
// the entity, pushed as the row says, with the reader's stack registration and the
// analytics report; the rows that switch tabs or open the outside world; and the rows
// that open nothing.
#include "TabShellSupport.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "platform/ui/Button.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQWebViewController.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "mine/ui/ZQAccountVC.h"
#include "pay/ui/ZQStandingListVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQCategory.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "models/ZQTopic.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQVipMemberPresenter.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/outside/Analytics.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/web/FakeWebView.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/book/ui/ZQRAuthorBooksVC.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "reader/book/ui/ZQRBookFolderBooksVC.h"
#include "reader/store/ui/ZQRHomeAuthorTopVC.h"
#include "reader/store/ui/ZQRHomeBookFolderVC.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/payment/ui/ZQRRechargePresenter.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVC.h"
#include "reader/store/ui/ZQRSubCategoryVC.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/ZQChargeZoneVC.h"
#include "store/ui/ZQCopyrightZoneVM.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"
#include "store/ui/rankings/ZQRanklistViewController.h"
#include "store/ui/rankings/ZQTopicDetailViewController.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>
#include <functional>

namespace zq::test {
namespace {

using Check = std::function<void(ui::ViewController*)>;

// One row of the route table. The router gets an entity made of type, id and name; the other
// fields say what must come of it. An empty check means that the class, the report and the back
// item are proof enough for that row.
struct RouteCase {
  qint64 type;
  QString id;
  QString name;
  QString screenClass;
  QString typeName;       // in the report's brackets
  bool alwaysAnimated;    // pushed animated although the caller asked for no animation
  bool readerStack;       // the navigation controller handed to the reader's stack keeper
  Check check;            // what the screen was built from
};

// Gives an empty map both for a null screen and for one that is not a reader screen, so a row that
// expects empty parameters leans on its class name check to prove that a reader screen came up.
QVariantMap readerParams(ui::ViewController* vc) {
  auto* reader = qobject_cast<ZQRViewController*>(vc);
  return reader ? reader->viewModel()->params() : QVariantMap();
}

// The tab shell with an app delegate of the test's own, a fake analytics and the router's record
// switched on. Tests dispatch entities on nav, the selected tab's navigation controller, and then
// compare its stack, the record and the reported events.
class RouterTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    // Put in place after the base set-up, so that the instance whose events the tests read is the
    // registered one while the router runs.
    ServiceRegistry::install<Analytics>(analytics);
    web::FakeWebView::installFactory();
    // The fixture owns the delegate and the application is handed a plain pointer to it. The
    // reader services are made first, because readerTop and the reader rows go through the
    // delegate's navigation stacks.
    delegate = std::make_unique<ZQAppDelegate>();
    delegate->makeReaderServices();
    Application::shared().setDelegate(delegate.get());
    // A reading position left by an earlier test would change where the reading screen opens, so
    // the history starts empty.
    ZQRBookHistoryInfo::resetStore();
    ZQRBookHistoryInfo::removeHardBookHistory();
    ZQPushVCManager::setRecording(true);
    UrlOpener::clearRecord();
    showTabs();
    // Read after showTabs, once there is a selected tab to ask.
    nav = tabs->currentSelectedNavigationController();
  }
  void TearDown() override {
    ZQPushVCManager::setRecording(false);
    // The route table test signs user 1001 in; going back to the anonymous user keeps that from
    // reaching the next test.
    ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
    TabShellTest::TearDown();
    // The screens are torn down while the delegate is still in place. The application then lets go
    // of its pointer before the delegate is destroyed, so it is at no time left pointing at a dead
    // object.
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    ServiceRegistry::install<Analytics>(nullptr);
    web::WebView::setFactory(nullptr);
  }
  // Without a name the entity keeps a null string, which is what the nameless case relies on. The
  // cover is the same for all entities, and the collection and zone rows look for it on their
  // screens.
  static std::shared_ptr<ZQEntity> entity(qint64 type, const QString& id, const QString& name = QString()) {
    auto e = std::make_shared<ZQEntity>();
    e->et_type = type;
    e->et_id = id;
    e->et_name = name;
    e->et_cover = QStringLiteral("http://127.0.0.1/cover.png");
    e->et_desc = QStringLiteral("简介");
    return e;
  }
  // The events reported since `from`, as "id=text".
  QStringList eventsSince(size_t from) const {
    QStringList out;
    const auto& events = analytics->events();
    // The text is the attribute stored under the event's own id. An event without such an
    // attribute comes out as the id and a bare equals sign, which is the form in which the topic
    // page's own event is filtered out below.
    for (size_t i = from; i < events.size(); ++i)
      out << events[i].id + QLatin1Char('=') + events[i].attributes.value(events[i].id).toString();
    return out;
  }
  // The tests compare this with nav: equal means that nav was handed to the reader's stack keeper
  // and is the latest one there.
  ui::NavigationController* readerTop() { return delegate->navigationStacks()->topNavigationController(); }

  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::unique_ptr<ZQAppDelegate> delegate;
  ui::NavigationController* nav = nullptr;
};

// Each row goes through the same round: dispatch without animation, compare screen, animation,
// reader stack and report, then leave through the screen's own back item so that the next row
// starts from the tab's root.
TEST_F(RouterTest, EveryRouteTypeOpensItsScreenBuiltFromTheEntity) {
  const QString name = QStringLiteral("夏夜");
  // A type can take several rows, because the id may choose the screen: type 3 gives the topic
  // page for id 36 but rank lists for 37 and 38. The checks capture name by reference, which holds
  // since they run inside this function.
  const std::vector<RouteCase> cases = {
      {0, "5", name, "zq::ZQBBookDetailVC", "书籍", false, false,
       [&](ui::ViewController* vc) {
         auto book = static_cast<ZQBBookDetailVC*>(vc)->book();
         // The entity's id is text; the screen's model holds it as a number, here "5" as 5.
         EXPECT_EQ(book->bId, 5);
         EXPECT_EQ(book->name, name);
       }},
      {1, "http://127.0.0.1/a.html", name, "zq::ZQWebViewController", "活动", false, false,
       [](ui::ViewController* vc) {
         // For this type the id is the page's address and reaches the screen as text, unchanged.
         EXPECT_EQ(static_cast<ZQWebViewController*>(vc)->urlStr(), "http://127.0.0.1/a.html");
         EXPECT_TRUE(static_cast<ZQWebViewController*>(vc)->showShareItem());
       }},
      {2, "8", name, "zq::ZQLProgrammeDetailVC", "节目", false, false,
       [](ui::ViewController* vc) { EXPECT_EQ(static_cast<ZQLProgrammeDetailVC*>(vc)->programme()->pId, 8); }},
      {3, "36", name, "zq::ZQTopicDetailViewController", "专题", false, false,
       [](ui::ViewController* vc) {
         auto* topic = static_cast<ZQTopicDetailViewController*>(vc);
         EXPECT_EQ(topic->topicDetailInfo()->tId, 36);
         EXPECT_EQ(topic->style(), ui::TableView::Style::Plain);
       }},
      {3, "37", name, "zq::ZQRanklistViewController", "专题", false, false,
       [&](ui::ViewController* vc) {
         auto* list = static_cast<ZQRanklistViewController*>(vc);
         // Ids 37 and 38 share this class and differ in the view type, 1 for 37 and 2 for 38; the
         // id itself travels on in ccOther.
         EXPECT_EQ(list->viewType(), 1);
         EXPECT_EQ(list->customCategory()->ccType, 2);
         EXPECT_EQ(list->customCategory()->ccOther, 37);
         EXPECT_EQ(list->customCategory()->cName, name);
       }},
      {3, "38", name, "zq::ZQRanklistViewController", "专题", false, false,
       [](ui::ViewController* vc) {
         EXPECT_EQ(static_cast<ZQRanklistViewController*>(vc)->viewType(), 2);
         EXPECT_EQ(static_cast<ZQRanklistViewController*>(vc)->customCategory()->ccOther, 38);
       }},
      {4, "7", name, "zq::ZQPersonalCenterVC", "主播", false, false,
       [](ui::ViewController* vc) {
         EXPECT_EQ(static_cast<ZQPersonalCenterVC*>(vc)->type(), 1);
         EXPECT_EQ(static_cast<ZQPersonalCenterVC*>(vc)->curAnnouncer()->aId, 7);
       }},
      {5, "12", name, "zq::ZQLBSubCategoryVC", "书籍", false, false,
       [](ui::ViewController* vc) {
         auto c = static_cast<ZQLBSubCategoryVC*>(vc)->category();
         // Types 5, 8 and 20 open the same class and are told apart by the category's type and
         // level: (1, 1) for 5, (0, 0) for 8 and (1, 0) for 20. A mix-up between them shows here
         // and not in the class name.
         EXPECT_EQ(std::tuple(c->cId, c->cType, c->level), std::tuple(12, 1, 1));
       }},
      {6, "", name, "zq::ZQAnnouncerRadioVC", "节目", false, false, {}},
      {8, "12", name, "zq::ZQLBSubCategoryVC", "书籍", false, false,
       [](ui::ViewController* vc) {
         auto c = static_cast<ZQLBSubCategoryVC*>(vc)->category();
         EXPECT_EQ(std::tuple(c->cId, c->cType, c->level), std::tuple(12, 0, 0));
       }},
      {9, "9", name, "zq::ZQListenerGroupTopVC", "听友会", false, false,
       [](ui::ViewController* vc) {
         EXPECT_EQ(static_cast<ZQListenerGroupTopVC*>(vc)->groupId(), 9);
         EXPECT_EQ(vc->view()->backgroundColor(), QColor(Qt::white));
       }},
      {13, "13", name, "zq::ZQListenCollectionDetailVC", "听单", false, false,
       [&](ui::ViewController* vc) {
         auto* detail = static_cast<ZQListenCollectionDetailVC*>(vc);
         EXPECT_EQ(detail->detailViewType(), 1);
         EXPECT_EQ(detail->listenCollection()->folderId, 13);
         EXPECT_EQ(detail->listenCollection()->collectionName, name);
         EXPECT_EQ(detail->listenCollection()->collectionCover, "http://127.0.0.1/cover.png");
       }},
      {14, "14", name, "zq::ZQSubRadioCategoryVC", "节目", false, false,
       [&](ui::ViewController* vc) {
         auto c = static_cast<ZQSubRadioCategoryVC*>(vc)->viewModel()->selectCategory();
         EXPECT_EQ(c->cId, 14);
         EXPECT_EQ(c->cName, name);
       }},
      {15, "", name, "zq::ZQTopicListVC", "专题", false, false, {}},
      {16, "", name, "zq::ZQHotAnnouncerVC", "主播", false, false,
       [](ui::ViewController* vc) { EXPECT_EQ(vc->title(), "热门主播"); }},
      {17, "", name, "zq::ZQPersonCenterActivityVC", "听友会", false, false,
       [](ui::ViewController* vc) { EXPECT_EQ(vc->title(), "听友会"); }},
      {18, "", name, "zq::ZQListenFolderVC", "听单", false, false, {}},
      {19, "19", name, "zq::ZQRBookDetailVC", "读书", false, true,
       [](ui::ViewController* vc) { EXPECT_EQ(readerParams(vc), (QVariantMap{{"dataId", 19}})); }},
      {20, "20", name, "zq::ZQLBSubCategoryVC", "书籍", false, false,
       [&](ui::ViewController* vc) {
         auto c = static_cast<ZQLBSubCategoryVC*>(vc)->category();
         EXPECT_EQ(std::tuple(c->cId, c->cType, c->level), std::tuple(20, 1, 0));
         EXPECT_EQ(c->cName, name);
       }},
      {28, "28", name, "zq::ZQLBSubCategoryVC", "(null)", false, false,
       [](ui::ViewController* vc) { EXPECT_EQ(static_cast<ZQLBSubCategoryVC*>(vc)->category()->cId, 28); }},
      {21, "", name, "zq::ZQRHomeViewController", "读书", false, true,
       [](ui::ViewController* vc) {
         auto* home = static_cast<ZQRHomeViewController*>(vc);
         // Types 21 and 23 open the same home screen; the enter type, 2 here and 1 for 23, is what
         // separates them.
         EXPECT_EQ(home->model()->enterType(), 2);
         EXPECT_TRUE(home->model()->params().isEmpty());
         // Compared with the model's own answer instead of a fixed value: the rule is that the
         // screen follows its model.
         EXPECT_EQ(home->hidesBottomBarWhenPushed(), home->model()->shouldHideBottomBarWhenPush());
       }},
      {23, "", name, "zq::ZQRHomeViewController", "读书", false, true,
       [](ui::ViewController* vc) { EXPECT_EQ(static_cast<ZQRHomeViewController*>(vc)->model()->enterType(), 1); }},
      {22, "22", name, "zq::ZQRSubCategoryVC", "读书", false, true,
       [&](ui::ViewController* vc) {
         // The whole map is compared, so an extra parameter fails as surely as a missing one. Type
         // 31 differs from 22 in viewModelType alone, 1 instead of 0.
         EXPECT_EQ(readerParams(vc), (QVariantMap{{"dataId", 22}, {"viewModelType", 0}, {"viewModelTitle", name}}));
         EXPECT_EQ(static_cast<ZQRViewController*>(vc)->zqrTitle(), name);
       }},
      {31, "31", name, "zq::ZQRSubCategoryVC", "读书", false, true,
       [&](ui::ViewController* vc) {
         EXPECT_EQ(readerParams(vc), (QVariantMap{{"dataId", 31}, {"viewModelType", 1}, {"viewModelTitle", name}}));
       }},
      {25, "zone-1", name, "zq::ZQSegmentBarVC", "(null)", false, false,
       [&](ui::ViewController* vc) {
         auto* vm = qobject_cast<ZQCopyrightZoneVM*>(static_cast<ZQSegmentBarVC*>(vc)->viewModel());
         // A fatal assertion returns from the function it stands in, here the lambda. It guards
         // the lines below against a null view model, while the loop goes on with the rest of the
         // row.
         ASSERT_NE(vm, nullptr);
         EXPECT_EQ(vm->category()->pt, 25);
         // In the zone rows the id lands in the category's url as text, and pt carries the
         // entity's type, 25 or 26.
         EXPECT_EQ(vm->category()->url, "zone-1");
         EXPECT_EQ(vm->category()->cName, name);
         EXPECT_EQ(vm->category()->cCover, "http://127.0.0.1/cover.png");
       }},
      {26, "zone-2", name, "zq::ZQSegmentBarVC", "(null)", false, false,
       [](ui::ViewController* vc) {
         auto* vm = qobject_cast<ZQCopyrightZoneVM*>(static_cast<ZQSegmentBarVC*>(vc)->viewModel());
         ASSERT_NE(vm, nullptr);
         EXPECT_EQ(vm->category()->pt, 26);
         EXPECT_EQ(vm->category()->url, "zone-2");
       }},
      {27, "", name, "zq::ZQVipMemberVC", "会员", false, false, {}},
      {32, "", name, "zq::ZQBoutiqueViewController", "精品", false, false, {}},
      {34, "34", name, "zq::ZQChargeZoneVC", "精品", false, false,
       [](ui::ViewController* vc) {
         auto c = static_cast<ZQChargeZoneVM*>(static_cast<ZQChargeZoneVC*>(vc)->viewModel())->category();
         // The entity's id 34 does not reach this category, which has the id 6000. Type 35 opens
         // the same class but passes its own id on, with type and level 1.
         EXPECT_EQ(std::tuple(c->cId, c->cType, c->level), std::tuple(6000, 0, 0));
       }},
      {35, "35", name, "zq::ZQChargeZoneVC", "精品", false, false,
       [](ui::ViewController* vc) {
         auto c = static_cast<ZQChargeZoneVM*>(static_cast<ZQChargeZoneVC*>(vc)->viewModel())->category();
         EXPECT_EQ(std::tuple(c->cId, c->cType, c->level), std::tuple(35, 1, 1));
       }},
      {36, "", name, "zq::ZQRHomeAuthorTopVC", "读书", true, false, {}},
      {37, "", name, "zq::ZQRHomeBookFolderVC", "读书", false, true,
       [](ui::ViewController* vc) { EXPECT_EQ(readerParams(vc), (QVariantMap{{"viewModelTitle", "书单"}})); }},
      {38, "38", name, "zq::ZQRAuthorBooksVC", "读书", false, true,
       [&](ui::ViewController* vc) {
         EXPECT_EQ(readerParams(vc), (QVariantMap{{"dataId", 38}, {"viewModelTitle", name}}));
       }},
      {42, "", name, "zq::ZQRRechargeVC", "(null)", true, true,
       [](ui::ViewController* vc) { EXPECT_TRUE(readerParams(vc).isEmpty()); }},
      {44, "", name, "zq::ZQStandingListVC", "积分", true, false,
       [](ui::ViewController* vc) { EXPECT_EQ(static_cast<ZQStandingListVC*>(vc)->viewType(), 1); }},
      {45, "", name, "zq::ZQStandingListVC", "积分", true, false,
       [](ui::ViewController* vc) { EXPECT_EQ(static_cast<ZQStandingListVC*>(vc)->viewType(), 0); }},
      {50, "", name, "zq::ZQTicketVC", "(null)", true, false, {}},
      {51, "51", name, "zq::ZQRBookFolderBooksVC", "读书", false, true,
       [&](ui::ViewController* vc) {
         EXPECT_EQ(readerParams(vc), (QVariantMap{{"dataId", 51}, {"viewModelTitle", name}}));
       }},
  };
  // Rows 42 and 50 need a login.
  ZQUserManager::shareUserManager().setActiveUserId(1001);
  // There may be no active user object; then nothing is changed here and nothing is put back at
  // the end. If there is one, its own id is set as well and the former value is kept.
  const auto active = ZQUserManager::shareUserManager().activeUser();
  const qint64 savedId = active ? active->userId : 0;
  if (active) active->userId = 1001;
  // A second controller that is never shown. It stands in the reader's stacks as the one that is
  // not nav.
  ui::NavigationController other;
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("type %1 id %2").arg(c.type).arg(c.id).toStdString());
    // Put on top before each row, so that finding nav on top afterwards means this row registered
    // it. Without it, nav left there by a reader row such as 19 would make the next plain row look
    // registered too.
    delegate->navigationStacks()->pushNavigationController(&other);
    // Cleared for each row, so the single entry expected below belongs to this dispatch.
    ZQPushVCManager::clearRecord();
    const size_t before = analytics->events().size();
    // Source 1 is the one reported as sum_ClickBanner. Animation is refused here, so an animated
    // push in the record can only come from the router's own choice for that type.
    ZQPushVCManager::pushToVCWithNav(nav, entity(c.type, c.id, c.name), 1, false);
    const auto record = ZQPushVCManager::record();
    ASSERT_EQ(record.size(), 1);
    ui::ViewController* pushed = record[0].pushed;
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(nav->topViewController(), pushed);
    // The meta-object gives the full name of the object's actual class, so a subclass or a sibling
    // does not pass, and rows without a check need no cast.
    EXPECT_EQ(QString::fromLatin1(pushed->metaObject()->className()), c.screenClass);
    EXPECT_EQ(record[0].pushAnimated, c.alwaysAnimated);
    EXPECT_EQ(readerTop() == nav, c.readerStack);
    if (c.check) c.check(pushed);
    // The topic page reports its own showing as it loads; the router reports the one click.
    QStringList routed = eventsSince(before);
    routed.removeAll(QStringLiteral("sum_SubjectShow="));
    // The full list is compared, so a second click report would fail. Type 0 must give
    // "sum_ClickBanner=【书籍】夏夜"; a type without a display name has "(null)" in the brackets.
    EXPECT_EQ(routed, QStringList{QStringLiteral("sum_ClickBanner=【%1】%2").arg(c.typeName, name)});
    driver->settle();
    // No destination leaves the user stuck: every screen has a back item on screen that
    // leads back.
    // The back item: a labelled one the finger reaches, or the button at the bar's left end.
    ui::View* back = nullptr;
    QPointF at;
    // A labelled button beats one found by its place: an unlabelled candidate is taken only while
    // nothing has been found, and a labelled one replaces whatever was there. An empty answer from
    // whyNotTappable means that a tap would arrive.
    for (ui::Button* b : driver->findAll<ui::Button>(pushed->view())) {
      const bool labelled = b->accessibilityLabel() == QStringLiteral("返回按钮");
      // The button's centre must lie between 0 and 80 across and between 20 and 80 down.
      const bool leftEnd = QRectF(0, 20, 80, 60).contains(b->convertRectTo(b->bounds(), nullptr).center());
      if ((labelled || leftEnd) && driver->whyNotTappable(b, &at).isEmpty() && (!back || labelled)) back = b;
    }
    // Fatal, because the tap below needs a view; the dump shows what the screen had instead.
    ASSERT_TRUE(back) << "no back item:\n" << driver->dumpTree(pushed->view()).toStdString();
    EXPECT_TRUE(driver->tap(back)) << driver->lastFailure().toStdString();
    driver->settle();
    EXPECT_EQ(nav->viewControllers().size(), 1) << "the back item leads back";
    // Changes nothing when the back item worked. When it did not, the row has already failed
    // above, and this still gives the next row a clean start.
    nav->popToRootViewController(false);
    driver->settle();
  }
  if (active) active->userId = savedId;
}

// Covers types with no screen, known types whose id is empty, and a null entity. In all of them
// the stack must stay at its root.
TEST_F(RouterTest, RowsThatOpenNoScreenStillReportButAnAbsentEntityDoesNothing) {
  struct Case {
    qint64 type;
    QString id;
    quint64 source;
    QStringList events;
  };
  const QString name = QStringLiteral("活动页");
  // The source picks the event's id: 1 to 5 give sum_ClickBanner, sum_ClickAttach,
  // sum_ClickSeparate, sum_ClickPerRecommend and sum_shortcut_menu. An unknown type such as 99 is
  // still reported, with "(null)" as its type name, while the rows with sources 0 and 6 expect no
  // event.
  const std::vector<Case> cases = {
      {33, "1", 1, {"sum_ClickBanner=【(null)】活动页"}},
      {99, "1", 2, {"sum_ClickAttach=【(null)】活动页"}},
      {-1, "1", 3, {"sum_ClickSeparate=【(null)】活动页"}},
      {1, "", 4, {"sum_ClickPerRecommend=【活动】活动页"}},
      {7, "", 5, {"sum_shortcut_menu=【广告】活动页"}},
      {10, "1", 0, {}},
      {12, "1", 6, {}},
      {24, "1", 1, {"sum_ClickBanner=【(null)】活动页"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Counted anew for each row, since the fake keeps the events of the rows before.
    const size_t before = analytics->events().size();
    ZQPushVCManager::pushToVCWithNav(nav, entity(c.type, c.id, name), c.source, true);
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(eventsSince(before), c.events);
  }
  // The type 7 row had an empty id: it was reported, but nothing went to the system.
  EXPECT_TRUE(UrlOpener::openedUrls().isEmpty());

  // This mark serves the rest of the test. The null entity adds no event, so the nameless push is
  // event 0 after it and the labelled push is event 1.
  const size_t before = analytics->events().size();
  ZQPushVCManager::pushToVCWithNav(nav, nullptr, 1, true);
  EXPECT_EQ(nav->viewControllers().size(), 1);
  EXPECT_EQ(analytics->events().size(), before);

  // Nameless entities: "(null)" in the report, the null marker as reader title.
  ZQPushVCManager::pushToVCWithNav(nav, entity(22, "4"), 1, false);
  const QVariant title = readerParams(nav->topViewController()).value("viewModelTitle");
  // A missing key would give an invalid variant. Valid and null together mean that the title was
  // passed on, as a null marker.
  EXPECT_TRUE(title.isValid() && title.isNull());
  EXPECT_EQ(nav->topViewController()->title(), QString());
  // Asking with value gives an empty string when the event is missing, so a lost report fails the
  // comparison instead of reading past the list.
  EXPECT_EQ(eventsSince(before).value(0), "sum_ClickBanner=【读书】(null)");

  // A source label goes before the brackets.
  auto labelled = entity(27, "", QStringLiteral("年卡"));
  labelled->et_umCountName = QStringLiteral("会员专区");
  ZQPushVCManager::pushToVCWithNav(nav, labelled, 1, false);
  EXPECT_EQ(eventsSince(before).value(1), "sum_ClickBanner=会员专区:【会员】年卡");
}

TEST_F(RouterTest, OutsideLinkIsHandedToTheSystemOnlyWhenPresent) {
  // The address must arrive with its query intact; the second entity has no id and must not add an
  // entry to the list.
  ZQPushVCManager::pushToVCWithNav(nav, entity(7, "https://example.com/x?a=1"), 0);
  ZQPushVCManager::pushToVCWithNav(nav, entity(7, QString()), 0);
  EXPECT_EQ(UrlOpener::openedUrls(), QList<QUrl>{QUrl("https://example.com/x?a=1")});
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(RouterTest, ThreeArgumentDispatchAlwaysAnimatesAndDetailPushReportsNothing) {
  // Type 0 is not one of the types that animate by themselves, so the animated push seen here
  // comes from the three-argument form.
  ZQPushVCManager::pushToVCWithNav(nav, entity(0, "5"), 0);
  EXPECT_TRUE(ZQPushVCManager::record().last().pushAnimated);
  driver->settle();

  // The screens' own ad loads count their events; the push itself reports nothing.
  const auto pushEvents = [this] {
    // Counts every event except the ad ones, which the screens raise on their own while they load.
    size_t n = 0;
    for (const auto& e : analytics->events()) n += e.id != QLatin1String("sum_nativeAd");
    return n;
  };
  // Taken after the book page has settled, so that what this page reports while loading is not
  // charged to the pushes below.
  const size_t before = pushEvents();
  ZQPushVCManager::pushToBookOrPragramDetialVCWithNav(nav, entity(3, "36"), 1);
  driver->settle();
  // The root and the book page from before: the detail push opens nothing for a topic entity,
  // although the router has a screen for it.
  EXPECT_EQ(nav->viewControllers().size(), 2);
  ZQPushVCManager::pushToBookOrPragramDetialVCWithNav(nav, entity(2, "8"), 1);
  driver->settle();
  auto* detail = qobject_cast<ZQLProgrammeDetailVC*>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  // The last argument of the detail push is the page to show first on the detail screen, not a
  // source as in the other dispatch.
  EXPECT_EQ(detail->viewIndex(), 1);
  EXPECT_EQ(pushEvents(), before);
}

// Nobody is signed in here, unlike in the route table test, where the same two types open their
// own screens.
TEST_F(RouterTest, RechargeAndTicketsWhileLoggedOutGoToTheAccountTab) {
  for (qint64 type : {42, 50}) {
    SCOPED_TRACE(type);
    // The round ends on tab 1, so the second type has to be brought back to the first tab, and nav
    // read again, to start like the first.
    tabs->customTabbar()->setSelectedIndex(0);
    nav = tabs->currentSelectedNavigationController();
    driver->settle();
    // Another screen on top: back to the root, then the account tab.
    nav->pushViewController(new ZQVipMemberVC, false);
    driver->settle();
    ZQPushVCManager::pushToVCWithNav(nav, entity(type, ""), 1, true);
    driver->settle();
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(tabs->customTabbar()->selectedIndex(), 3);
    // The dispatch is recorded even though no screen was pushed; its entry holds a null screen.
    EXPECT_EQ(ZQPushVCManager::record().last().pushed, nullptr);

    // The account screen on top: nothing happens.
    ui::NavigationController* account = tabs->currentSelectedNavigationController();
    ASSERT_TRUE(qobject_cast<ZQAccountVC*>(account->topViewController()));
    ZQPushVCManager::pushToVCWithNav(account, entity(type, ""), 1, true);
    driver->settle();
    EXPECT_EQ(account->viewControllers().size(), 1);
    EXPECT_EQ(tabs->customTabbar()->selectedIndex(), 3);

    // An empty stack: nothing happens either.
    tabs->customTabbar()->setSelectedIndex(1);
    ui::NavigationController empty;
    ZQPushVCManager::pushToVCWithNav(&empty, entity(type, ""), 1, true);
    // Tab 1 was chosen because it is not the account tab: had the router switched tabs, the index
    // would now be 3.
    EXPECT_EQ(tabs->customTabbar()->selectedIndex(), 1);
    EXPECT_TRUE(empty.viewControllers().isEmpty());
  }
}

TEST_F(RouterTest, VipRowSelectsTheListenTabsVipPage) {
  // The listen container on top: only its segment changes.
  auto* container = qobject_cast<ZQAllOnlineViewController*>(nav->topViewController());
  ASSERT_NE(container, nullptr);
  ZQPushVCManager::pushToVCWithNav(nav, entity(46, ""), 1, true);
  driver->settle();
  // Segment 3 is the VIP page. The stack stays at one screen because the container is already on
  // top and nothing is pushed.
  EXPECT_EQ(container->segement()->selectedIndex(), 3);
  EXPECT_EQ(nav->viewControllers().size(), 1);

  // Elsewhere: that stack back to its root, the listen tab, its VIP page.
  container->segement()->setSelectedIndex(0);
  tabs->customTabbar()->setSelectedIndex(2);
  driver->settle();
  ui::NavigationController* discovery = tabs->currentSelectedNavigationController();
  discovery->pushViewController(new ZQVipMemberVC, false);
  driver->settle();
  ZQPushVCManager::pushToVCWithNav(discovery, entity(46, ""), 1, true);
  driver->settle();
  // The stack the call came from is emptied down to its root, although the VIP page is shown on
  // another tab.
  EXPECT_EQ(discovery->viewControllers().size(), 1);
  EXPECT_EQ(tabs->customTabbar()->selectedIndex(), 0);
  EXPECT_EQ(container->segement()->selectedIndex(), 3);
}

// Type 1001 opens the reading page. Book 77 has a stored position and book 78 has none; both
// entities come without a name, so the title can only come from the history.
TEST_F(RouterTest, ReadingScreenOpensAtTheSavedPositionOrAtTheStart) {
  auto saved = std::make_shared<ZQRBookHistoryInfo>();
  saved->bookId = 77;
  saved->name = QStringLiteral("长夜");
  saved->chapterId = 9001;
  saved->chapterSection = 4;
  saved->chapterPageOffset = 2;
  saved->totalSection = 30;
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(saved);

  ZQPushVCManager::pushToVCWithNav(nav, entity(1001, "77"), 0, false);
  EXPECT_EQ(readerTop(), nav);
  // The saved total of 30 fills both bookMaxSection and chapterTotal, and the stored name becomes
  // the title.
  EXPECT_EQ(readerParams(nav->topViewController()),
            (QVariantMap{{"bookId", 77}, {"openChapterId", 9001}, {"openChapterSection", 4}, {"openChapterPageOffset", 2},
                         {"bookMaxSection", 30}, {"chapterTotal", 30}, {"bookTitle", "长夜"}, {"chapterSort", true}}));

  ZQPushVCManager::pushToVCWithNav(nav, entity(1001, "78"), 0, false);
  const QVariantMap fresh = readerParams(nav->topViewController());
  EXPECT_EQ(fresh.value("bookId"), 78);
  EXPECT_EQ(fresh.value("openChapterId"), 0);
  // Sections count from 1, so an unread book opens at section 1 with a page offset of 0. The
  // largest section is 1 as well, while the chapter total stays 0 because nothing is known of the
  // book yet.
  EXPECT_EQ(fresh.value("openChapterSection"), 1);
  EXPECT_EQ(fresh.value("openChapterPageOffset"), 0);
  EXPECT_EQ(fresh.value("bookMaxSection"), 1);
  EXPECT_EQ(fresh.value("chapterTotal"), 0);
  EXPECT_TRUE(fresh.value("bookTitle").isValid() && fresh.value("bookTitle").isNull());
  EXPECT_EQ(fresh.value("chapterSort"), true);
}

TEST_F(RouterTest, HostileIdsForNumericRowsNeverCrash) {
  // Text without digits, a number beyond 64 bits, digits with a tail, and 20000 characters of
  // text. The same string also serves as the name, so titles and reports have to bear it too.
  for (const QString& id : {QStringLiteral("abc"), QStringLiteral("99999999999999999999"), QStringLiteral("-5x"),
                            QString(20000, QChar(0x4E00))}) {
    SCOPED_TRACE(id.left(24).toStdString());
    // Type 1001 comes last on purpose of the check below, which takes the top screen to be the
    // reading page.
    for (qint64 type : {0, 2, 4, 5, 9, 13, 14, 19, 22, 1001}) {
      ZQPushVCManager::pushToVCWithNav(nav, entity(type, id, id), 1, false);
      ASSERT_NE(ZQPushVCManager::record().last().pushed, nullptr);
    }
    auto* book = qobject_cast<ZQRScrollPageContainerVC*>(nav->topViewController());
    ASSERT_NE(book, nullptr);
    const qint64 bookId = book->viewModel()->params().value("bookId").toLongLong();
    // The values an id may end up as: 0 for text without a number, the largest 64-bit value for
    // "99999999999999999999", and -5 for "-5x", where reading stops at the letter.
    EXPECT_TRUE(bookId == 0 || bookId == std::numeric_limits<qint64>::max() || bookId == -5) << bookId;
    nav->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(RouterTest, PurchasePresentersPushTheirPagesOnTheCallersStack) {
  setVIPPurchasePresenter(std::make_shared<ZQVipMemberPresenter>());
  setCoinPurchasePresenter(std::make_shared<ZQRRechargePresenter>());
  // The caller is itself a VIP page, so the class of the top screen proves little after the jump.
  // The count does: root, caller and the newly pushed page make 3.
  nav->pushViewController(new ZQVipMemberVC, false);
  driver->settle();
  ui::ViewController* caller = nav->topViewController();

  jumpToVIPPurchaseVCWithVC(caller);
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQVipMemberVC*>(nav->topViewController()));
  EXPECT_EQ(nav->viewControllers().size(), 3);

  ui::NavigationController other;
  // Another controller on top of the reader's stacks, so that nav being on top afterwards shows
  // that the coin page registered the caller's stack.
  delegate->navigationStacks()->pushNavigationController(&other);
  jumpToCoinPurchaseVCWithVC(nav->topViewController());
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQRRechargeVC*>(nav->topViewController()));
  EXPECT_EQ(readerTop(), nav);
  // The presenters are set for the whole process, so they are taken out again before the next
  // test.
  setVIPPurchasePresenter(nullptr);
  setCoinPurchasePresenter(nullptr);
}

// The reader's screens navigate by view model instead of by entity: the services find the screen
// for the model's class and push it on the top controller of the delegate's stacks.
TEST_F(RouterTest, ReaderServicesPushTheScreenOfAViewModelOnTheTopStack) {
  ZQRViewModelServicesImpl* services = delegate->services();
  ASSERT_EQ(services->navigationStacks(), delegate->navigationStacks());

  // Nothing on the stacks: nothing is pushed, the view model does not outlive the call.
  std::weak_ptr<ZQRViewModel> dropped;
  {
    // The inner scope lets go of the test's own reference. The weak pointer can then expire only
    // if neither the services nor a screen has kept the model.
    auto model = ZQRViewModel::create<ZQRBookDetailVM>(services, QVariantMap{{kZQRDataIdKey, 7}});
    dropped = model;
    services->pushViewModel(model, true);
  }
  EXPECT_TRUE(dropped.expired());

  // On the top controller of the stacks, the router's screen over the view model.
  ui::NavigationController other;
  delegate->navigationStacks()->pushNavigationController(&other);
  // Pushed after the other controller, so nav is on top and must get the screen, while the one
  // below must stay empty.
  delegate->navigationStacks()->pushNavigationController(nav);
  const auto before = nav->viewControllers().size();
  auto model = ZQRViewModel::create<ZQRBookDetailVM>(services, QVariantMap{{kZQRDataIdKey, 8}});
  services->pushViewModel(model, false);
  ASSERT_EQ(nav->viewControllers().size(), before + 1);
  auto* screen = qobject_cast<ZQRBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(screen);
  // The very same object, not a copy or a second model with equal parameters.
  EXPECT_EQ(screen->model(), model);
  EXPECT_TRUE(other.viewControllers().isEmpty());

  // A view model of a class the router has no screen for opens nothing.
  std::weak_ptr<ZQRViewModel> unrouted;
  {
    // The base class itself, for which there is no screen. The stacks have a top controller by
    // now, so this differs from the first case: the model's class is what stops the push.
    auto plain = ZQRViewModel::create<ZQRViewModel>(services);
    unrouted = plain;
    services->pushViewModel(plain, false);
  }
  EXPECT_EQ(nav->viewControllers().size(), before + 1);
  EXPECT_TRUE(unrouted.expired());
}

}  // namespace
}  // namespace zq::test
