// The VIP zone: its sections for members and others, the banner header, cache first and
// then the server, pull-down, failures and unreadable replies or caches, the user
// information refresh, the reloads on payment and user change, and where each tap leads.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "VipTestSupport.h"
#include "app/ui/ZQWebViewController.h"
#include "data/ZQDataManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQRecommend.h"
#include "pay/ui/ZQListenBarVipVC.h"
#include "pay/ui/ZQListenBarVipVM.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQVipAgreementView.h"
#include "pay/ui/ZQVipBookStoreTopVC.h"
#include "pay/ui/ZQVipBookVC.h"
#include "pay/ui/ZQVipBookVM.h"
#include "pay/ui/ZQVipDiscountBookVC.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/home/ZQGroupCell.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"

using namespace zq;
using namespace zq::test;

namespace {

const QString kBannerPathV = QStringLiteral("/zzharu/bookclient/ClientGetTopicByType.action");

QJsonArray vipBooks(qint64 first, int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"id", first + i}, {"name", QStringLiteral("会员书%1").arg(first + i)}, {"cover", ""}});
  return list;
}

class VipZoneTest : public VipTest {
 protected:
  ZQListenBarVipVC* openZone(ui::NavigationController** navOut = nullptr) {
    auto* zone = new ZQListenBarVipVC;
    ui::NavigationController* nav = showPushed(zone);
    EXPECT_TRUE(idle());
    driver->settle();
    if (navOut) *navOut = nav;
    return zone;
  }
  static int sections(ZQListenBarVipVC* zone) { return zone->contentTV()->numberOfSections(); }
  QString buyTitle(ZQListenBarVipVC* zone) {
    auto* cell = qobject_cast<ZQVipPrivilegeCell*>(driver->cellAt(zone->contentTV(), {0, 0}));
    return cell ? cell->buyVipButton()->titleForState(ui::StateNormal) : QString();
  }
  // The zone as the app shows it: the home's 会员 page; `beforeTap` scripts the zone's
  // replies once the home's first page has had its own.
  ZQListenBarVipVC* openZoneInHome(const std::function<void()>& beforeTap = {}) {
    return qobject_cast<ZQListenBarVipVC*>(openHomePage(QStringLiteral("会员"), beforeTap));
  }
  // The zone from its top, banner included, below the home's bar on its 会员 item.
  QString saveTop(ZQListenBarVipVC* zone, const QString& name) {
    zone->contentTV()->setContentOffset(QPointF(0, 0), false);
    return saveInHome(name);
  }
  QString saveInHome(const QString& name) {
    expectShownAsHomePage(QStringLiteral("会员"), name);
    return savePng(name);
  }
  static QStringList titles(const ZQListenBarVipVM& vm) {
    QStringList out;
    if (vm.recommends())
      for (const auto& r : *vm.recommends()) out << r->recommendEntity->et_name;
    return out;
  }
};

TEST_F(VipZoneTest, NonMemberSeesTheInviteRowLastAndAMemberAfterPayingDoesNotWithoutARequest) {
  ZQListenBarVipVC* zone = openZoneInHome();
  ui::TableView* table = zone->contentTV();
  // Privileges, four book sections, the invite section.
  ASSERT_EQ(sections(zone), 6);
  EXPECT_EQ(titles(*zone->vcModel()),
            QStringList({"会员书库", "会员抢先听", "会员限免听", "会员限免读"}));
  EXPECT_EQ(buyTitle(zone), QStringLiteral("开通会员"));
  EXPECT_EQ(zone->inviteSection(), 5);
  EXPECT_EQ(table->numberOfRowsInSection(5), 2);
  EXPECT_DOUBLE_EQ(zone->heightForRowAtIndexPath(table, {5, 0}), 48);
  EXPECT_DOUBLE_EQ(zone->heightForRowAtIndexPath(table, {5, 1}), 20);
  EXPECT_DOUBLE_EQ(zone->heightForRowAtIndexPath(table, {0, 0}), 155);
  EXPECT_DOUBLE_EQ(zone->heightForRowAtIndexPath(table, {1, 2}), 10);
  EXPECT_TRUE(driver->findByText(QStringLiteral("立即开通会员，享受更多墨鲸听书优质服务"), driver->cellAt(table, {5, 0})));
  // The banner header is 248/750 of the width.
  ASSERT_TRUE(table->tableHeaderView());
  EXPECT_NEAR(table->tableHeaderView()->frame().height(), 375 * 248.0 / 750, 0.01);
  EXPECT_EQ(zone->bannerCycleV()->imagesInfoArray().size(), 2);
  saveTop(zone, QStringLiteral("vip_zone_non_member"));
  table->scrollToRowAtIndexPath({5, 0}, ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
  saveInHome(QStringLiteral("vip_zone_invite_row"));

  // The purchase marks the user a member, then posts the notice: no request, new state.
  const auto gateways = received(kGatewayPath).size();
  logIn(3000, ZQUser::kFeeTypeVip);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQPaySuccessNotification));
  driver->settle();
  EXPECT_EQ(sections(zone), 5);
  EXPECT_EQ(zone->inviteSection(), -1);
  EXPECT_EQ(buyTitle(zone), QStringLiteral("会员续费"));
  EXPECT_EQ(received(kGatewayPath).size(), gateways);
  saveTop(zone, QStringLiteral("vip_zone_member"));

  // Back to a non-member through the user-change notice, again without a request.
  logIn(3000, 0);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kUserInfoChangeNotice));
  driver->settle();
  EXPECT_EQ(sections(zone), 6);
  EXPECT_EQ(received(kGatewayPath).size(), gateways);
}

TEST_F(VipZoneTest, NoBannersCollapseTheHeaderAndAnEmptyReaderListDropsItsSection) {
  ZQListenBarVipVC* zone = openZoneInHome([&] {
    answerNext(kBannerPathV, replyWithList({}));
    answerNext(kReadListPath, replyWithList({}, {{"idList", QJsonArray()}}));
  });
  ASSERT_TRUE(zone->contentTV()->tableHeaderView());
  EXPECT_DOUBLE_EQ(zone->contentTV()->tableHeaderView()->frame().height(), 0);
  EXPECT_FALSE(zone->bannerCycleV()->isAutoScrolling());
  EXPECT_EQ(titles(*zone->vcModel()), QStringList({"会员书库", "会员抢先听", "会员限免听"}));
  // With three book sections the invite section still has its two rows.
  EXPECT_EQ(zone->inviteSection(), 4);
  EXPECT_EQ(zone->contentTV()->numberOfRowsInSection(4), 2);
  zone->viewWillAppear(false);
  EXPECT_FALSE(zone->bannerCycleV()->isAutoScrolling());
  saveTop(zone, QStringLiteral("vip_zone_no_banners"));
}

TEST_F(VipZoneTest, SectionSizesFollowTheScreenWidth) {
  struct Case {
    double width;
    int books;  // in each of the three audiobook lists
    int expectedStore;
    int expectedOthers;
  };
  const Case cases[] = {
      {375, 7, 4, 4}, {375, 8, 8, 4}, {375, 12, 8, 4}, {375, 2, 2, 2}, {320, 5, 3, 3}, {320, 6, 6, 3}, {320, 8, 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("width %1, %2 books").arg(c.width).arg(c.books).toStdString());
    setScreen(c.width, c.width == 320 ? 568 : 667);
    answerRequests(*service, kVipListPath, replyWithList(vipBooks(100, c.books)), 3);
    ZQListenBarVipVM vm;
    auto calls = std::make_shared<Calls>();
    load(vm, calls, true);
    ASSERT_TRUE(idle());
    ASSERT_EQ(calls->successes, 1);
    ASSERT_TRUE(vm.recommends());
    ASSERT_EQ(vm.recommends()->size(), 4);
    EXPECT_EQ(vm.recommends()->at(0)->entityList.size(), c.expectedStore);
    EXPECT_EQ(vm.recommends()->at(1)->entityList.size(), c.expectedOthers);
    EXPECT_EQ(vm.recommends()->at(2)->entityList.size(), c.expectedOthers);
    // The reader list of the fixture holds four books.
    EXPECT_EQ(vm.recommends()->at(3)->entityList.size(), c.width > 320 ? 4 : 3);
    // Audiobooks route as type 0, reader books as type 19; heads carry their section type.
    EXPECT_EQ(vm.recommends()->at(0)->entityList.first()->et_type, 0);
    EXPECT_EQ(vm.recommends()->at(0)->entityList.first()->et_id, QStringLiteral("100"));
    EXPECT_EQ(vm.recommends()->at(3)->entityList.first()->et_type, 19);
    EXPECT_EQ(vm.recommends()->at(2)->recommendEntity->et_id, QStringLiteral("2"));
  }
  ZQListenBarVipVC* zone = openZoneInHome();
  EXPECT_TRUE(driver->findByText(QStringLiteral("立即开通会员，享受更多优质服务"),
                                 driver->cellAt(zone->contentTV(), {zone->inviteSection(), 0})));
  saveTop(zone, QStringLiteral("vip_zone_320"));
}

TEST_F(VipZoneTest, CacheFirstThenTheServerWhenStaleAndPullDownIgnoresTheCache) {
  ZQListenBarVipVM first;
  auto calls = std::make_shared<Calls>();
  // An empty cache and no reply yet: nothing at all.
  EXPECT_FALSE(first.recommends());
  EXPECT_FALSE(first.recommendBanners());
  load(first, calls, false);
  ASSERT_TRUE(idle());
  ASSERT_EQ(calls->successes, 1);
  const auto gateways = received(kGatewayPath).size();

  // A fresh cache: one answer at once, no request.
  ZQListenBarVipVM second;
  calls = std::make_shared<Calls>();
  load(second, calls, false);
  EXPECT_EQ(calls->successes, 1);
  ASSERT_TRUE(second.recommends());
  EXPECT_EQ(second.recommends()->size(), 4);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kGatewayPath).size(), gateways);

  // A day later: the cache at once, then the server's reply.
  clock->advance(86401LL * 1000);
  answerNext(kReadListPath, replyWithList({}, {{"idList", QJsonArray()}}));
  calls = std::make_shared<Calls>();
  load(second, calls, false);
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(second.recommends()->size(), 4);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 2);
  EXPECT_EQ(second.recommends()->size(), 3);
  EXPECT_EQ(received(kGatewayPath).size(), gateways + 1);

  // Pull-down on the page: the server, whatever the cache.
  ZQListenBarVipVC* zone = openZone();
  const auto before = received(kGatewayPath).size();
  driver->pullToRefresh(zone->contentTV(), 120);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kGatewayPath).size(), before + 1);
}

TEST_F(VipZoneTest, AFailedLoadShowsOneTipAndKeepsTheTable) {
  ZQListenBarVipVC* zone = openZoneInHome();
  ASSERT_EQ(sections(zone), 6);
  failNext(kGatewayPath, QStringLiteral("code=7"));
  zone->refreshDataSoureWithIgnoreCache(true);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("操作失败")));
  EXPECT_EQ(sections(zone), 6);
  saveTop(zone, QStringLiteral("vip_zone_failed_tip"));

  // Without a network the tip says so.
  network->setDetail(0);
  failNext(kGatewayPath, QStringLiteral("code=7"));
  zone->refreshDataSoureWithIgnoreCache(true);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
  EXPECT_EQ(sections(zone), 6);
}

TEST_F(VipZoneTest, UnreadableRepliesAndCaches) {
  // A cached reply that no longer parses is discarded, also when the server then fails.
  ZQListenBarVipVM vm;
  vm.cacheDataWithJsonObject(QJsonObject{{"broken", true}});
  failNext(kGatewayPath, QStringLiteral("code=7"));
  auto calls = std::make_shared<Calls>();
  load(vm, calls, false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->failures, 1);
  EXPECT_FALSE(vm.getObjectFromCache().has_value());

  // And the server is asked at once, whose reply fills the zone.
  vm.cacheDataWithJsonObject(QJsonObject{{"broken", true}});
  calls = std::make_shared<Calls>();
  load(vm, calls, false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(calls->failures, 0);
  ASSERT_TRUE(vm.recommends());
  EXPECT_EQ(vm.recommends()->size(), 4);
  EXPECT_TRUE(vm.getObjectFromCache()->toObject().contains("list"));

  // A batch reply without results: the default network error; the last good reply stays
  // cached and shown.
  const QJsonValue cachedBefore = *vm.getObjectFromCache();
  answerNext(kGatewayPath, QStringLiteral("{\"status\":0,\"msg\":\"成功\"}"));
  calls = std::make_shared<Calls>();
  load(vm, calls, true);
  ASSERT_TRUE(idle());
  ASSERT_EQ(calls->failures, 1);
  ASSERT_TRUE(calls->error);
  EXPECT_EQ(calls->error->errorMessage(), QStringLiteral("无法连接服务器，请检查您的网络设置！"));
  EXPECT_EQ(*vm.getObjectFromCache(), cachedBefore);
  EXPECT_EQ(vm.recommends()->size(), 4);

  // Results that are not JSON: no carried request gets one, so every part is empty.
  const QJsonObject notJson{{"name", "/zzharu/bookclient/ClientGetTopicByType.action"}, {"result", "{not json"}};
  answerNext(kGatewayPath, replyWithList({notJson, notJson}));
  calls = std::make_shared<Calls>();
  load(vm, calls, true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(calls->successes, 1);
  EXPECT_TRUE(vm.recommends()->isEmpty());
  EXPECT_TRUE(vm.recommendBanners()->isEmpty());
}

TEST_F(VipZoneTest, UserInformationIsAskedOnlyForALoggedInUserAndOnlyItsOwnReplyIsTaken) {
  openZone();
  EXPECT_TRUE(received(kUserInfoPath).isEmpty());

  // A reply about another user is dropped.
  logIn(3000, 0);
  answerNext(kUserInfoPath, QStringLiteral("{\"status\":0,\"userId\":3001,\"feeType\":3,\"nickname\":\"别人\"}"));
  ZQListenBarVipVC* zone = openZone();
  ASSERT_EQ(received(kUserInfoPath).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kUserInfoPath), {{"userId", 3000}}));
  auto active = ZQUserManager::shareUserManager().activeUser();
  EXPECT_EQ(active->userId, 3000);
  EXPECT_EQ(active->feeType, 0);
  EXPECT_EQ(sections(zone), 6);

  // Its own reply replaces the user (keeping book count and token); the notice that
  // follows on the next turn reloads the table.
  answerNext(kUserInfoPath, QStringLiteral("{\"status\":0,\"userId\":3000,\"feeType\":3,\"nickname\":\"会员\"}"));
  zone->refreshDataSoureWithIgnoreCache(false);
  ASSERT_TRUE(idle());
  driver->settle();
  active = ZQUserManager::shareUserManager().activeUser();
  EXPECT_EQ(active->feeType, 3);
  EXPECT_EQ(active->bookCount, 7);
  EXPECT_EQ(active->token, QStringLiteral("tok-3000"));
  EXPECT_EQ(sections(zone), 5);
  EXPECT_EQ(buyTitle(zone), QStringLiteral("会员续费"));
}

TEST_F(VipZoneTest, TapsLeadToTheRouterTheMembershipPageTheWebPageAndTheLists) {
  ui::NavigationController* nav = nullptr;
  ZQListenBarVipVC* zone = openZone(&nav);
  ui::TableView* table = zone->contentTV();

  // A banner: the router with the zone's statistics name.
  zone->didSelectView(zone->bannerCycleV(), 0);
  // A grid item: the router without statistics.
  auto* grid = qobject_cast<ZQGroupCell*>(driver->cellAt(table, {4, 1}));
  ASSERT_TRUE(grid);
  ASSERT_FALSE(grid->itemViews().isEmpty());
  zone->ZQGroupCellDidSelectItem(grid, grid->itemViews().first());
  const auto record = ZQPushVCManager::record();
  ASSERT_GE(record.size(), 2);
  EXPECT_EQ(record.at(0).statisticsType, 1u);
  EXPECT_EQ(record.at(0).entity->et_umCountName, QStringLiteral("会员专区"));
  EXPECT_EQ(record.at(0).entity->et_id, QStringLiteral("2501"));
  EXPECT_EQ(record.at(1).statisticsType, 0u);
  EXPECT_EQ(record.at(1).entity->et_type, 19);
  EXPECT_EQ(record.at(1).entity->et_id, QStringLiteral("42"));
  driver->settle();
  nav->popToViewController(zone, false);
  ASSERT_TRUE(idle());
  driver->settle();

  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<bool(ui::ViewController*)> expected;
  };
  const auto moreOf = [zone](int section) {
    return [zone, section] { zone->pushVCWithDataSource(zone->vcModel()->recommends()->at(section - 1)->recommendEntity); };
  };
  const Case cases[] = {
      {"more of 会员书库", moreOf(1),
       [](ui::ViewController* vc) {
         auto* store = qobject_cast<ZQVipBookStoreTopVC*>(vc);
         return store && store->viewModel()->titleName() == QStringLiteral("会员书库");
       }},
      {"more of 会员抢先听", moreOf(2),
       [](ui::ViewController* vc) {
         auto* list = qobject_cast<ZQVipBookVC*>(vc);
         return list && list->viewModel()->subCatoryID() == 3;
       }},
      {"more of 会员限免听", moreOf(3),
       [](ui::ViewController* vc) {
         auto* list = qobject_cast<ZQVipBookVC*>(vc);
         return list && list->viewModel()->subCatoryID() == 2;
       }},
      {"more of 会员限免读", moreOf(4), [](ui::ViewController* vc) { return qobject_cast<ZQVipDiscountBookVC*>(vc) != nullptr; }},
      {"the buy button", [zone] { zone->didClickBuyVipButton(); },
       [](ui::ViewController* vc) { return qobject_cast<ZQVipMemberVC*>(vc) != nullptr; }},
      {"the invite row", [zone, table] { zone->didSelectRowAtIndexPath(table, {zone->inviteSection(), 0}); },
       [](ui::ViewController* vc) { return qobject_cast<ZQVipMemberVC*>(vc) != nullptr; }},
      {"a privilege icon", [zone] { zone->didTouchVipIconWithWebAddress(QStringLiteral("http://127.0.0.1:1/h5/help/x")); },
       [](ui::ViewController* vc) {
         auto* web = qobject_cast<ZQWebViewController*>(vc);
         return web && !web->showShareItem();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    driver->settle();
    EXPECT_EQ(nav->viewControllers().size(), 3);
    EXPECT_TRUE(c.expected(nav->topViewController()));
    nav->popViewController(false);
    ASSERT_TRUE(idle());
    driver->settle();
  }
  // The gap row and an unknown section id lead nowhere.
  zone->didSelectRowAtIndexPath(table, {1, 2});
  auto unknown = std::make_shared<ZQEntity>();
  unknown->et_id = QStringLiteral("9");
  zone->pushVCWithDataSource(unknown);
  zone->pushVCWithDataSource(nullptr);
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), 2);
}

TEST_F(VipZoneTest, ACacheCleanReloadsIgnoringTheCacheAtTheNextAppearance) {
  ZQListenBarVipVC* zone = openZone();
  const auto gateways = received(kGatewayPath).size();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification));
  EXPECT_TRUE(zone->refreshDataWhenViewWillAppear());
  zone->viewWillAppear(false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(kGatewayPath).size(), gateways + 1);
  EXPECT_FALSE(zone->refreshDataWhenViewWillAppear());
}

TEST_F(VipZoneTest, TheAgreementLineAnswersTapsOnTheScreen) {
  auto* page = new ZQBaseVC;
  showPushed(page);
  QList<QPair<qint64, bool>> calls;
  auto* line = new ZQVipAgreementView([&calls](qint64 kind, bool selected) { calls.append({kind, selected}); });
  line->setFrame(QRectF(0, 200, 375, 43));
  page->view()->addSubview(line);
  driver->settle();
  ASSERT_TRUE(driver->tap(line->selectImgV()));
  ASSERT_TRUE(driver->tap(line->agreementL()));
  EXPECT_EQ(calls, (QList<QPair<qint64, bool>>{{1, false}, {2, false}}));
  savePng(QStringLiteral("vip_agreement_line"));
}

}  // namespace
