// The announcer card row and its cards: ordering by ids, the card type by host, one card
// against several, the follow paths against the local service, the rebuild on a follow
// change, and the taps that open the personal centre (from the player by dismissing it).
#include <QJsonArray>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQMutiAnnouncerCell.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/announcers/ZQSingleAnnouncerView.h"
#include "widgets/ui/banners/ZQPageControl.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq::test::announcer_card_row_test {
namespace {

const QString kFollowPath = QStringLiteral("/zzharu/snsresource/addFollower.action");
const QString kCardNoNetwork = QStringLiteral("无可用网络，请检查您的网络！");

std::shared_ptr<ZQAnnouncer> record(qint64 id, const QString& name = {}) {
  auto a = std::make_shared<ZQAnnouncer>();
  a->aId = id;
  a->nickName = name.isEmpty() ? QStringLiteral("主播%1").arg(id) : name;
  return a;
}

QList<qint64> idsOf(const ZQList<ZQAnnouncer>& list) {
  QList<qint64> ids;
  for (const auto& a : list) ids << (a ? a->aId : -1);
  return ids;
}

// A host that counts what the row tells it.
class AwareHost : public ZQBaseVC, public ZQDidPresentAware {
 public:
  void setDidPresentVC(bool didPresent) override { presented += didPresent ? 1 : 0; }
  int presented = 0;
};

class AnnouncerCardRowTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement("delete from Follow"));
    store(3001, QStringLiteral("白露"), QStringLiteral("喜欢读书"), 0x8000);  // the user's own
    store(3002, QStringLiteral("老周"), QString(), 0x4000);
    store(3003, QStringLiteral("南风"), QStringLiteral("新闻主播"), 0, 1);
    store(4666, QStringLiteral("陈墨"), QStringLiteral("读诗"));
  }
  // An announcer in the store, with an avatar the local service serves.
  static void store(qint64 id, const QString& name, const QString& desc, qint64 flag = 0, qint64 isFollow = 0) {
    ZQAnnouncer a;
    a.aId = id;
    a.nickName = name;
    a.cover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(id % 10 + 1);
    a.desc = desc;
    a.flag = flag;
    a.isFollow = isFollow;
    ASSERT_TRUE(ZQDBManager::shareDBManager().insertAnnouncerDetailWith(a));
  }
  // A row on a plain host screen, laid into the host's view.
  ZQMutiAnnouncerCell* rowOn(ui::ViewController* host, const QVariantList& ids, bool clear = false) {
    auto* row = new ZQMutiAnnouncerCell(ui::TableViewCell::Style::Default, QStringLiteral("identityAnnouncerCell"));
    row->setFrame(QRectF(0, 100, Device::profile().width, 70));
    row->setClearStyle(clear);
    row->setJumpVC(host);
    row->setAnnouncerIds(ids);
    host->view()->addSubview(row);
    driver->settle();
    return row;
  }
  // The card shown.
  ZQSingleAnnouncerView* cardOf(ZQMutiAnnouncerCell* row) {
    const auto& pages = row->cycleView()->curViews();
    return pages.size() == 3 ? qobject_cast<ZQSingleAnnouncerView*>(pages.at(1)) : nullptr;
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
};

TEST_F(AnnouncerCardRowTest, RecordsAreOrderedByTheIdsTakingEachRecordOnce) {
  const auto a1 = record(1), a2 = record(2), a3 = record(3), a1b = record(1, QStringLiteral("另一个"));
  struct Case {
    const char* name;
    ZQList<ZQAnnouncer> records;
    QVariantList ids;
    QList<qint64> ordered;
  };
  const Case cases[] = {
      {"by the ids", {a1, a2, a3}, {3, 1, 2}, {3, 1, 2}},
      {"unmatched records dropped", {a1, a2, a3}, {2}, {2}},
      {"ids without a record skipped", {a2}, {9, 2, 8}, {2}},
      {"a duplicated id, one record", {a1, a2}, {1, 1}, {1}},
      {"a duplicated id, two records", {a1, a2, a1b}, {1, 1}, {1, 1}},
      {"digit text and other values", {a1, a2, a3}, {QStringLiteral("3"), QStringLiteral(" 2"), QStringLiteral("x"),
                                                     QVariant(), QStringLiteral("1.5")}, {3, 2}},
      {"nothing", {}, {1, 2}, {}},
  };
  for (const Case& c : cases) {
    const auto ordered = ZQMutiAnnouncerCell::announcersRangedByAnnoouncerIds(c.records, c.ids);
    EXPECT_EQ(idsOf(ordered), c.ordered) << c.name;
  }
  const auto twice = ZQMutiAnnouncerCell::announcersRangedByAnnoouncerIds({a1, a2, a1b}, {1, 1});
  ASSERT_EQ(twice.size(), 2);
  EXPECT_EQ(twice.at(1), a1b);
}

TEST_F(AnnouncerCardRowTest, TheCardTypeComesFromTheHostAndWhatPlays) {
  auto programme = std::make_shared<ZQProgramme>();
  ZQLProgrammeDetailVC detail(programme);
  ZQPlaySoloVC player;
  ZQBaseVC other;
  struct Case {
    ui::ViewController* host;
    qint64 playing;
    std::optional<qint64> type;
  };
  const Case cases[] = {{&detail, 0, 1}, {&detail, 4, 1}, {&player, 4, 0}, {&player, 2, 1},
                        {&player, 0, std::nullopt}, {&other, 2, std::nullopt}, {nullptr, 4, std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(ZQMutiAnnouncerCell::announcerTypeForHost(c.host, c.playing), c.type) << c.playing;

  // The two looks of a card's button.
  ZQSingleAnnouncerView card(QRectF(0, 0, 375, 70));
  EXPECT_EQ(card.followBtn()->titleForState(ui::StateNormal), QStringLiteral("关注主播"));
  EXPECT_EQ(card.followBtn()->titleEdgeInsets().right, 5);
  card.setAnnouncerType(1);
  EXPECT_EQ(card.followBtn()->titleForState(ui::StateNormal), QStringLiteral("关注"));
  EXPECT_EQ(card.followBtn()->imageEdgeInsets().left, 20);
  card.setAnnouncerType(7);
  EXPECT_EQ(card.announcerType(), 1);
}

TEST_F(AnnouncerCardRowTest, ACardFilledBeforeTheRowHasItsWidthSpansTheWholeRow) {
  // A detail screen fills its row as the table makes it, before the table gives it its width.
  auto* host = new ZQBaseVC;
  showPushed(host);
  auto* row = new ZQMutiAnnouncerCell(ui::TableViewCell::Style::Default, QStringLiteral("identityAnnouncerCell"));
  row->setJumpVC(host);
  row->setAnnouncerIds(QVariantList{3002});
  row->setFrame(QRectF(0, 100, Device::profile().width, 60));
  host->view()->addSubview(row);
  driver->settle();
  ZQSingleAnnouncerView* card = cardOf(row);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->frame().width(), row->cycleView()->bounds().width());
  EXPECT_EQ(card->frame().x(), row->cycleView()->scrollView()->contentOffset().x()) << "the card stands in the row's view";
  EXPECT_EQ(card->avatar()->frame(), QRectF(12, 11, 40, 40));
}

TEST_F(AnnouncerCardRowTest, OneCardStandsStillAndSeveralPageWithDots) {
  auto* host = new ZQBaseVC;
  showPushed(host);
  ZQMutiAnnouncerCell* one = rowOn(host, {3002});
  EXPECT_EQ(one->announcers().size(), 1);
  EXPECT_EQ(one->cellFrame().height(), 60);
  EXPECT_FALSE(one->cycleView()->scrollView()->isScrollEnabled());
  EXPECT_TRUE(one->cycleView()->pageControl()->isHidden());
  ZQSingleAnnouncerView* card = cardOf(one);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->frame().height(), 60);
  EXPECT_EQ(card->author()->text(), QStringLiteral("老周"));
  EXPECT_EQ(card->desc()->text(), QStringLiteral("懒到个人简介都没有"));
  EXPECT_FALSE(card->memberImage()->isHidden());
  EXPECT_TRUE(card->verifyImage()->isHidden());
  EXPECT_FALSE(card->followBtn()->isHidden());
  EXPECT_EQ(card->followBtn()->frame(), QRectF(375 - 65, 10, 65, 39));
  EXPECT_EQ(card->avatar()->frame(), QRectF(12, 11, 40, 40));

  // Three, given as digit text, in their order; the user's own card has no button.
  ZQMutiAnnouncerCell* three = rowOn(host, {QStringLiteral("3003"), 3001, QStringLiteral("3002")});
  three->setFrame(three->frame().translated(0, 80));
  EXPECT_EQ(idsOf(three->announcers()), (QList<qint64>{3003, 3001, 3002}));
  EXPECT_EQ(three->cellFrame().height(), 70);
  EXPECT_TRUE(three->cycleView()->scrollView()->isScrollEnabled());
  EXPECT_FALSE(three->cycleView()->pageControl()->isHidden());
  ASSERT_TRUE(cardOf(three));
  EXPECT_EQ(cardOf(three)->author()->text(), QStringLiteral("南风"));
  EXPECT_TRUE(cardOf(three)->followBtn()->isSelected());  // followed in the store
  three->cycleView()->setCurrentPage(1);
  three->cycleView()->reloadData();
  EXPECT_TRUE(cardOf(three)->followBtn()->isHidden());
  EXPECT_FALSE(cardOf(three)->verifyImage()->isHidden());
  three->cycleView()->setCurrentPage(0);
  three->cycleView()->reloadData();
  save(QStringLiteral("announcer_cards_375"), host->view());

  // Ids no stored announcer has: no cards, and the pager stays as it was.
  ZQMutiAnnouncerCell* none = rowOn(host, {9999, QStringLiteral("abc")});
  EXPECT_TRUE(none->announcers().isEmpty());
  EXPECT_EQ(none->cycleView()->totalPages(), 0);
}

TEST_F(AnnouncerCardRowTest, FollowPathsChangeTheButtonOnlyOnSuccess) {
  auto* host = new AwareHost;
  showPushed(host);
  ZQMutiAnnouncerCell* row = rowOn(host, {3002, 4666, 3003});
  // Each tap comes a second after the one before: a quicker one would repeat it, and the
  // follow button takes no repeated tap.
  const auto tapFollow = [this](ZQSingleAnnouncerView* card) {
    driver->advance(1000);
    return driver->tap(card->followBtn());
  };
  const int sent0 = int(received(kFollowPath).size());
  // Logged out: the login screen, the host told, nothing sent.
  becomeUser(kAnonymousUserId);
  ASSERT_TRUE(tapFollow(cardOf(row))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(host->presented, 1);
  becomeUser(3001);
  // Offline: the tip, nothing sent.
  network->setDetail(0);
  ASSERT_TRUE(tapFollow(cardOf(row)));
  driver->settle();
  EXPECT_TRUE(tipShows(kCardNoNetwork));
  network->setDetail(2);
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(int(received(kFollowPath).size()), sent0);

  // An accepted follow: the tip and the button; the notice rebuilds the cards from the store.
  ZQSingleAnnouncerView* first = cardOf(row);
  holdNext(kFollowPath);
  ASSERT_TRUE(tapFollow(first));
  EXPECT_FALSE(first->followBtn()->isSelected());  // not before the answer
  release(kFollowPath);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", "3002"}, {"type", 1}}));
  ASSERT_TRUE(driver->runUntil([&] { return cardOf(row) != first; }));
  driver->settle();
  EXPECT_TRUE(cardOf(row)->followBtn()->isSelected());
  EXPECT_EQ(cardOf(row)->followBtn()->titleForState(ui::StateSelected), QStringLiteral("已关注"));

  // Unfollowing asks first: "取消" sends nothing, "确定" unfollows.
  for (const QString& button : {QStringLiteral("取消"), QStringLiteral("确定")}) {
    SCOPED_TRACE(button.toStdString());
    const int before = int(received(kFollowPath).size());
    ASSERT_TRUE(tapFollow(cardOf(row)));
    driver->settle();
    auto* alert = driver->findAll<ZQAlertView>().value(0);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(driver->findByText(QStringLiteral("是否确定取消关注?"), alert));
    EXPECT_TRUE(driver->findByText(QStringLiteral("提示"), alert));
    ASSERT_TRUE(driver->tapText(button)) << driver->lastFailure().toStdString();
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    driver->settle();
    const bool confirmed = button == QStringLiteral("确定");
    EXPECT_EQ(int(received(kFollowPath).size()) - before, confirmed ? 1 : 0);
    EXPECT_EQ(cardOf(row)->followBtn()->isSelected(), !confirmed);
    if (confirmed) {
      EXPECT_TRUE(tipShows(QStringLiteral("取消关注成功")));
      EXPECT_EQ(cardOf(row)->followBtn()->titleForState(ui::StateNormal), QStringLiteral("关注主播"));
    }
  }

  // A refused follow: the error's tip, the button as it was.
  row->cycleView()->setCurrentPage(1);
  row->cycleView()->reloadData();
  ZQSingleAnnouncerView* refused = cardOf(row);
  ASSERT_EQ(refused->announcer()->aId, 4666);
  ASSERT_TRUE(tapFollow(refused));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注失败，请稍后再试")); }));
  driver->settle();
  EXPECT_FALSE(refused->followBtn()->isSelected());
  EXPECT_EQ(refused->announcer()->isFollow, 0);
}

// Double-clicked at the desktop, "关注主播" follows once: the second click comes while the
// follow is on its way and is ignored, so it neither sends again nor asks to unfollow.
// Once the answer is in, a tap asks to unfollow as before.
TEST_F(AnnouncerCardRowTest, ADoubleClickFollowsOnceAndAsksNothing) {
  auto* host = new AwareHost;
  showPushed(host);
  ZQMutiAnnouncerCell* row = rowOn(host, {3002});
  ui::WindowDriver win(*driver);
  const int sent0 = int(received(kFollowPath).size());
  holdNext(kFollowPath);
  ASSERT_TRUE(win.doubleTap(cardOf(row)->followBtn())) << win.lastFailure().toStdString();
  driver->advance(1000);
  ASSERT_TRUE(win.tap(cardOf(row)->followBtn())) << "a later click meets the follow in flight too";
  release(kFollowPath);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(int(received(kFollowPath).size()) - sent0, 1);
  EXPECT_TRUE(driver->findAll<ZQAlertView>().isEmpty());
  EXPECT_TRUE(cardOf(row)->followBtn()->isSelected());
  // A double click whose follow is answered before its second click (a quick service)
  // still follows only: the second click repeats the first and is no tap of its own.
  driver->advance(1000);
  ASSERT_TRUE(win.tap(cardOf(row)->followBtn()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("取消关注成功")); }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  ASSERT_FALSE(cardOf(row)->followBtn()->isSelected());
  driver->advance(1000);
  const int sent1 = int(received(kFollowPath).size());
  const QPointF at = cardOf(row)->followBtn()->convertPointTo(cardOf(row)->followBtn()->bounds().center(), nullptr);
  win.click(at);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  win.click(at);
  EXPECT_EQ(int(received(kFollowPath).size()) - sent1, 1);
  EXPECT_TRUE(driver->findAll<ZQAlertView>().isEmpty());
  EXPECT_TRUE(cardOf(row)->followBtn()->isSelected());
}

TEST_F(AnnouncerCardRowTest, ATapOpensTheCentreOnTheHostOrDismissesThePlayerFirst) {
  auto* host = new AwareHost;
  showPushed(host);
  ZQMutiAnnouncerCell* row = rowOn(host, {3003, 3002});
  ASSERT_TRUE(driver->tap(cardOf(row)->author())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->type(), 1);
  EXPECT_EQ(centre->curAnnouncer()->aId, 3003);
  EXPECT_EQ(host->presented, 1);
  nav->popToViewController(host, false);
  driver->settle();

  // In clear style the row sits in a presented player: the tap dismisses it.
  auto* player = new ZQBaseVC;
  host->presentViewController(player, false);
  driver->settle();
  player->view()->setBackgroundColor(QColor(40, 40, 50));
  ZQMutiAnnouncerCell* clear = rowOn(player, {3002}, true);
  EXPECT_EQ(clear->backgroundColor(), QColor(Qt::transparent));
  ZQSingleAnnouncerView* card = cardOf(clear);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->author()->textColor(), QColor(243, 156, 17));
  EXPECT_EQ(card->desc()->textColor(), QColor(210, 210, 210));
  EXPECT_EQ(card->followBtn()->titleColorForState(ui::StateNormal), QColor(Qt::white));
  save(QStringLiteral("announcer_cards_clear_375"), player->view());
  ASSERT_TRUE(driver->tap(card->author()));
  ASSERT_TRUE(driver->runUntil([&] { return !host->presentedViewController(); }));
  EXPECT_EQ(nav->topViewController(), host);
}

}  // namespace
}  // namespace zq::test::announcer_card_row_test
