// The tipping records: the record rows, the supporter strip, the records of one work and
// of all works of a user (the periods, paging and states), and the amount pop-up.
#include "RewardTestSupport.h"
#include "app/ui/ZQWebViewController.h"
#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "pay/ui/ZQAlbumRewardRecordVC.h"
#include "pay/ui/ZQAnnouncerRewardRecordVC.h"
#include "pay/ui/ZQRewardRecordCell.h"
#include "pay/ui/ZQRewardUserListCell.h"
#include "pay/ui/ZQRewardUserListView.h"
#include "pay/ui/ZQTextInputAlertController.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "platform/foundation/Config.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::reward_records_screen_test {
namespace {

// These paths key the fixture's request helpers: received() and lastParams() look up what was sent
// under them, while failNext(), holdNext() and release() steer the reply. A changed endpoint has
// to be changed here too, or the counts stay at their old value.
const QString kList = QStringLiteral("/zzharu/tradeclient/rewardList.action");
const QString kStat = QStringLiteral("/zzharu/tradeclient/rewardDailyStat.action");
const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");
// Its tip ids run from 45 down to 1, so pages of 20 end at ids 26 and 6 and the third page holds
// the last five.
constexpr qint64 kBook = 101;        // 45 tips
constexpr qint64 kThree = 201;       // a programme with 3 tips
constexpr qint64 kNone = 5960;       // programmes of the fixtures: no tips,
constexpr qint64 kFullRow = 5961;    // a full row at 375 wide,
constexpr qint64 kOneMore = 5962;    // and one more
// The slots of a strip 360.4 wide, which is the 375 screen less 14.6; strip() uses that width by
// default.
constexpr qint64 kSlots375 = 7;

// The user id is kept apart from the tip id (tip 5 comes from user 2005), so a mix-up of the two
// shows. The time is in milliseconds, and 0 stands for no time. The work's name is filled in here,
// so a test of a nameless row has to clear it.
std::shared_ptr<ZQRewardRecord> record(quint64 id, quint64 amount, const QString& msg = QString(), quint64 flag = 0,
                                       double ms = 0) {
  auto r = std::make_shared<ZQRewardRecord>();
  r->referId = id;
  r->userId = 2000 + id;
  r->userNick = QStringLiteral("听众%1").arg(id);
  r->rewardAmount = amount;
  r->rewardMsg = msg;
  r->userFlag = flag;
  r->rewardTime = ms;
  r->recordName = QStringLiteral("青石街旧事");
  return r;
}

// Start and end are compared with a record's rewardTime, so both must use the same unit. The
// amount is in fen.
std::shared_ptr<ZQRewardCount> period(const QString& name, double start, double end, quint64 amount) {
  auto c = std::make_shared<ZQRewardCount>();
  c->countName = name;
  c->startTime = start;
  c->endTime = end;
  c->countAmount = amount;
  return c;
}

class RewardRecordsTest : public RewardTest {
 protected:
  // The width is set before the data, so the texts are measured at the width under test. The 100
  // is just a starting height; the result comes from fitting the content.
  double fitted(ZQRewardRecordCell& cell, const std::shared_ptr<ZQRewardRecord>& r, double width = 375) {
    cell.setFrame(QRectF(0, 0, width, 100));
    cell.contentView()->setFrame(QRectF(0, 0, width, 100));
    cell.setDataSource(r);
    return cell.contentView()->systemLayoutSizeFittingSize(QSizeF(width, -1)).height();
  }
  // Puts a strip on the current top screen and returns once its request has been answered. Setting
  // the type alone sends no request; the id set after it does. The default width gives kSlots375
  // slots.
  ZQRewardUserListView* strip(qint64 type, qint64 id, double width = 360.4) {
    auto* s = new ZQRewardUserListView(QRectF(0, 0, width, 85));
    nav()->topViewController()->view()->addSubview(s);
    s->setEntityType(type);
    s->setEntityId(id);
    settleRequests();
    return s;
  }
  ZQRefreshFooter* footerOf(ui::TableView* table) { return footer(table); }
  // It returns void because ASSERT_TRUE needs that. A missing footer ends this helper, not the
  // calling test, which goes on to its own checks.
  void loadMore(ui::TableView* table) {
    ASSERT_TRUE(footerOf(table));
    footerOf(table)->beginRefreshing();
    settleRequests();
  }
};

// ---- rows ----

TEST_F(RewardRecordsTest, RowTextsMarksAndHeights) {
  // Two kinds of row are compared: type 0 shows the name of the work, type 1 has no label for it
  // at all.
  ZQRewardRecordCell withName(ui::TableViewCell::Style::Default, "rewardRecordIdentify");
  ZQRewardRecordEntityCell plain(ui::TableViewCell::Style::Default, "rewardRecordEntityIdentify");
  EXPECT_EQ(withName.cellType(), 0u);
  EXPECT_EQ(plain.cellType(), 1u);
  EXPECT_FALSE(plain.rewardNameL());
  // Amounts arrive in fen and are cut, not rounded, to whole yuan: 199 reads ¥1 and 99 reads ¥0.
  // There is no thousands separator here, unlike in the total of all works.
  for (const auto& [fen, text] : {std::pair{0ull, "¥0"}, {99ull, "¥0"}, {150ull, "¥1"}, {199ull, "¥1"},
                                  {12345ull, "¥123"}, {1234500ull, "¥12345"}}) {
    EXPECT_EQ(ZQRewardRecordCell::amountText(fen), QString::fromUtf8(text));
  }
  // Rows use the half-width sign U+00A5, the supporter strip the full-width U+FFE5. They look
  // alike on screen, so the code unit itself is checked.
  EXPECT_EQ(ZQRewardRecordCell::amountText(150).at(0).unicode(), 0x00A5);
  // Bit 0x8000 drives the verified mark and bit 0x4000 the member mark, independently of each
  // other. The same cell serves each case, and both marks come first, so the following 0 proves
  // that a reused row hides them again.
  for (const auto& [flag, verified, member] : {std::tuple{0xC000ull, true, true}, {0ull, false, false},
                                               {0x4000ull, false, true}, {0x8000ull, true, false}}) {
    plain.setDataSource(record(1, 100, "x", flag));
    EXPECT_EQ(!plain.vMarkImgV()->isHidden(), verified) << flag;
    EXPECT_EQ(!plain.vipMarkImgV()->isHidden(), member) << flag;
  }
  // Heights: 76 + the message for type 1, 89 + both texts for type 0; an empty text is 0.
  EXPECT_EQ(fitted(plain, record(1, 100)), 76);
  const double oneLine = fitted(plain, record(1, 100, "好听"));
  EXPECT_GT(oneLine, 76);
  auto unnamed = record(1, 100);
  unnamed->recordName.clear();
  EXPECT_EQ(fitted(withName, unnamed), 89);
  const double named = fitted(withName, record(1, 100));
  // The name is measured at 375 - 85 = 290, the width it has in the row. A different side margin
  // in the cell would change where long names wrap and break the sum below.
  const double nameHeight = withName.rewardNameL()->sizeThatFits(QSizeF(375 - 85, 1e9)).height();
  EXPECT_GT(nameHeight, 0);
  EXPECT_DOUBLE_EQ(named, 89 + nameHeight);
  // Sixty full-width characters cannot fit on one line of a 375 row, so this message must wrap.
  const QString longMsg = QString(60, QChar(0x597D));
  EXPECT_GT(fitted(plain, record(1, 100, longMsg)), oneLine + 10);
  // A message that wraps gets the wider line spacing; one line keeps the default.
  auto spacing = [&](const ZQRewardRecordCell& cell) {
    const auto attr = cell.rewardMsgL()->attributedText();
    const auto& runs = attr.runs();
    // Text without runs or without a paragraph style counts as spacing 0, which is how the default
    // appears here.
    return runs.empty() || !runs.front().attributes.paragraph ? 0.0 : runs.front().attributes.paragraph->lineSpacing;
  };
  fitted(plain, record(1, 100, "好听"));
  EXPECT_EQ(spacing(plain), 0);
  fitted(plain, record(1, 100, longMsg));
  EXPECT_EQ(spacing(plain), 5);
  // The wrapped spacing depends on the device: 3 on this small phone against 5 at 375. The cell is
  // made after the switch, so it is built for the new profile.
  useProfile(DeviceProfile::phone320x480());
  ZQRewardRecordEntityCell small(ui::TableViewCell::Style::Default, "rewardRecordEntityIdentify");
  fitted(small, record(1, 100, longMsg), 320);
  EXPECT_EQ(spacing(small), 3);
  // A thousand-character name and message: the row still fits them.
  auto huge = record(3, std::numeric_limits<quint64>::max(), QString(1000, QChar(0x597D)));
  huge->userNick = QString(1000, QChar(0x540D));
  const double tall = fitted(small, huge, 320);
  EXPECT_TRUE(std::isfinite(tall));
  EXPECT_GT(tall, 76);
  // The frames are read next, so the layout has to be brought up to date first.
  small.contentView()->layoutIfNeeded();
  // However long the name, it must end by 320 - 12 - 70 - 10 = 228; the extra 0.5 allows for
  // rounding.
  EXPECT_LE(small.userNameL()->frame().right(), 320 - 12 - 70 - 10 + 0.5);
  // Reused for a one-line message: the spacing is gone.
  fitted(small, record(2, 100, "好"), 320);
  EXPECT_EQ(spacing(small), 0);
}

// Covers the two ways a row writes its time, as a date or as a distance from now, and the report
// of an avatar tap to the delegate.
TEST_F(RewardRecordsTest, RowTimesAndTheAvatarTap) {
  ZQRewardRecordEntityCell cell(ui::TableViewCell::Style::Default, "rewardRecordEntityIdentify");
  // The app's clock, as the texts read it.
  const double now = read::nowSeconds();
  // Forty days back can fall into the previous year: a clock at 20 January gives 11 December. The
  // month-and-day text is therefore checked under a condition further down.
  const QDateTime thisYear = QDateTime::fromSecsSinceEpoch(qint64(now)).addDays(-40);
  const double thisYearMs = double(thisYear.toMSecsSinceEpoch());
  const double earlierMs = double(QDateTime(QDate(2019, 3, 7), QTime(12, 0)).toMSecsSinceEpoch());
  // With formatting off the row shows a date: month and day within the current year, and the year
  // as well for older tips.
  cell.setNeedFormatTime(false);
  cell.setDataSource(record(1, 100, "", 0, thisYearMs));
  if (thisYear.date().year() == QDateTime::fromSecsSinceEpoch(qint64(now)).date().year()) {
    EXPECT_EQ(cell.timeL()->text(), QStringLiteral("%1月%2日").arg(thisYear.date().month()).arg(thisYear.date().day()));
  }
  cell.setDataSource(record(1, 100, "", 0, earlierMs));
  // Month and day carry no leading zeros, and noon keeps the local date well away from midnight.
  EXPECT_EQ(cell.timeL()->text(), "2019-3-7");
  cell.setDataSource(record(1, 100, "", 0, 0));
  // A time of 0 gives an empty text in either mode, not a date in 1970.
  EXPECT_EQ(cell.timeL()->text(), "");
  cell.setNeedFormatTime(true);
  cell.setDataSource(record(1, 100, "", 0, 0));
  EXPECT_EQ(cell.timeL()->text(), "");
  // The clock counts seconds and the record milliseconds, hence the factor 1000.
  cell.setDataSource(record(1, 100, "", 0, (now - 3 * 3600) * 1000));
  EXPECT_EQ(cell.timeL()->text(), "3小时前");
  // No delegate: nothing happens; with one, the cell is reported.
  cell.userCoverSingleTap();
  struct Delegate : RewardRecordCellDelegate {
    void userCoverTap(ZQRewardRecordCell* c) override { tapped = c; }
    ZQRewardRecordCell* tapped = nullptr;
  } delegate;
  cell.setDelegate(&delegate);
  cell.userCoverSingleTap();
  EXPECT_EQ(delegate.tapped, &cell);
}

// ---- the supporter strip ----

TEST_F(RewardRecordsTest, StripSlotsAndMoreMode) {
  // The strip keeps the fen and drops trailing zeros: 150 reads 1.5 and 100005 reads 1000.05,
  // where a record row would cut to whole yuan. Zero gives no text at all.
  EXPECT_EQ(ZQRewardUserListCell::moneyText(0), "");
  EXPECT_EQ(ZQRewardUserListCell::moneyText(100), "￥1");
  EXPECT_EQ(ZQRewardUserListCell::moneyText(150), "￥1.5");
  EXPECT_EQ(ZQRewardUserListCell::moneyText(57), "￥0.57");
  EXPECT_EQ(ZQRewardUserListCell::moneyText(15000), "￥150");
  EXPECT_EQ(ZQRewardUserListCell::moneyText(100005), "￥1000.05");
  EXPECT_EQ(ZQRewardUserListCell::moneyText(100).at(0).unicode(), 0xFFE5);

  auto* none = strip(2, kNone);
  EXPECT_EQ(none->maxListCount(), kSlots375);
  EXPECT_TRUE(none->isHidden());
  // Seven tips for seven slots: the row is full, and no slot has to be given up for "更多".
  auto* full = strip(2, kFullRow);
  EXPECT_FALSE(full->isHidden());
  EXPECT_EQ(full->collectionView()->numberOfItemsInSection(0), kSlots375);
  EXPECT_FALSE(full->isNeedDisplayMore());
  auto* more = strip(2, kOneMore);
  EXPECT_EQ(more->collectionView()->numberOfItemsInSection(0), kSlots375);
  EXPECT_TRUE(more->isNeedDisplayMore());
  // In more mode the last slot belongs to "更多", so seven items stand for six records. Code that
  // maps an item to a record must not read the list at that last index.
  EXPECT_EQ(more->rewardRecordList().size(), kSlots375 - 1);
  driver->settle();
  auto* last = qobject_cast<ZQRewardUserListCell*>(driver->cellAt(more->collectionView(), {0, int(kSlots375 - 1)}));
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->enableMoreType());
  EXPECT_EQ(last->moneyLabel()->text(), "更多");

  // A tip while more mode is on: the user's own first, the last one shown drops out.
  const quint64 lastShown = more->rewardRecordList().last()->referId;
  more->addRewardRecordWithMoneyAmount(500);
  // The item count stays at seven: the new tip takes the first place, five older ones follow and
  // "更多" keeps its slot.
  EXPECT_EQ(more->collectionView()->numberOfItemsInSection(0), kSlots375);
  EXPECT_EQ(more->rewardRecordList().first()->userId, 3001u);
  EXPECT_EQ(more->rewardRecordList().first()->rewardAmount, 500u);
  EXPECT_NE(more->rewardRecordList().last()->referId, lastShown);
  // A tip on a hidden, empty strip: visible with one slot, the user's own.
  none->addRewardRecordWithMoneyAmount(100);
  // The collection view is read after the interface has settled, so the new item is already
  // counted.
  driver->settle();
  EXPECT_EQ(none->collectionView()->numberOfItemsInSection(0), 1);
  EXPECT_FALSE(none->isHidden());
  // Exactly the slots, then one more tip: more mode begins and stays.
  full->addRewardRecordWithMoneyAmount(100);
  driver->settle();
  EXPECT_TRUE(full->isNeedDisplayMore());
  // Seven tips and one more make eight, which exceeds the slots, so the list is cut to six to make
  // room for "更多".
  EXPECT_EQ(full->rewardRecordList().size(), kSlots375 - 1);
}

// Checks when the strip asks for its tips and with which parameters, then how its sizes and page
// size follow the device.
TEST_F(RewardRecordsTest, StripRequestsAndSizes) {
  // The fixture may have sent list requests already, so the test compares against this count and
  // not against zero.
  const int before = int(received(kList).size());
  auto* s = new ZQRewardUserListView(QRectF(0, 0, 360, 85));
  nav()->topViewController()->view()->addSubview(s);
  s->setEntityType(2);
  settleRequests();
  EXPECT_EQ(int(received(kList).size()), before);  // no id yet
  s->setEntityId(kThree);
  settleRequests();
  ASSERT_EQ(int(received(kList).size()), before + 1);
  // A referId of 0 asks for the newest tips; the strip makes one such request after both type and
  // id are known.
  EXPECT_TRUE(hasParams(lastParams(kList), {{"entityType", "2"}, {"entityId", "201"}, {"referId", "0"}, {"pageSize", "10"}}));
  // A narrow strip keeps two slots.
  EXPECT_EQ(ZQRewardUserListView(QRectF(0, 0, 30, 85)).maxListCount(), 2);

  // The expected sizes for one device. Only the 3.5-inch phone has the smaller item and avatar,
  // and only the tablet asks for 20 tips.
  struct Case {
    const char* name;
    DeviceProfile profile;
    double item, avatar;
    QString pageSize;
  };
  const QList<Case> cases = {{"3.5-inch", DeviceProfile::phone320x480(), 46, 29, "10"},
                             {"4-inch", DeviceProfile::phone320x568(), 57, 34, "10"},
                             {"5.5-inch", DeviceProfile::phone414x736(), 57, 34, "10"},
                             {"tablet", DeviceProfile::tablet768x1024(), 57, 34, "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile must be in place before the strip is built and sends its request, since item
    // size and page size both depend on it.
    useProfile(c.profile);
    // The same 14.6 is taken off each screen width, as for the default strip: 320 gives 305.4.
    auto* sized = strip(2, kThree, c.profile.width - 14.6);
    EXPECT_EQ(sized->itemHeight(), c.item);
    EXPECT_EQ(lastParams(kList).value("pageSize").toString(), c.pageSize);
    driver->settle();
    auto* cell = qobject_cast<ZQRewardUserListCell*>(driver->cellAt(sized->collectionView(), {0, 0}));
    ASSERT_TRUE(cell);
    // The avatar gets its final frame in the cell's layout, so that is forced before the size is
    // read.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->portraitImageView()->frame().size(), QSizeF(c.avatar, c.avatar));
  }
}

// Follows both kinds of tap on the strip of a reward page: a supporter leads to that person, the
// last slot to the list of the work.
TEST_F(RewardRecordsTest, StripOpensScreens) {
  auto* page = openReward(4, kBook);
  ZQRewardUserListView* s = page->rewardListView();
  // The steps below treat the last slot as "更多", so there is no point in going on without more
  // mode.
  ASSERT_TRUE(s->isNeedDisplayMore());
  save("reward-strip-more-375");
  // A supporter: the personal centre.
  s->didSelectItemAtIndexPath(s->collectionView(), {0, 0});
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(top());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->type(), 1);
  EXPECT_EQ(quint64(centre->curAnnouncer()->aId), s->rewardRecordList().first()->userId);
  EXPECT_EQ(centre->curAnnouncer()->nickName, s->rewardRecordList().first()->userNick);
  // Back to the reward page, whose strip is used again for the second tap.
  nav()->popViewController(false);
  driver->settle();
  // "更多": every tip of the same work.
  s->didSelectItemAtIndexPath(s->collectionView(), {0, int(s->maxListCount() - 1)});
  settleRequests();
  auto* album = qobject_cast<ZQAlbumRewardRecordVC*>(top());
  ASSERT_TRUE(album);
  EXPECT_EQ(album->entityId(), quint64(kBook));
  EXPECT_EQ(album->entityType(), 4u);
  // The first pop leaves the record list, the second the reward page itself.
  nav()->popViewController(false);
  nav()->popViewController(false);
  driver->settle();
  // Without "更多" for a work of three supporters.
  page = openReward(2, kThree);
  EXPECT_FALSE(page->rewardListView()->isNeedDisplayMore());
  save("reward-strip-three-375");
}

// When the reward page sits in the player's own navigation stack, "更多" must close the presented
// player and open the list on the main stack. Pushed inside the player, the list would vanish with
// it.
TEST_F(RewardRecordsTest, MoreInsideThePlayerClosesIt) {
  auto* solo = new ZQPlaySoloVC;
  auto* playerNav = new ui::NavigationController(solo);
  // The tab bar presents the player with its own navigation controller, so the reward page pushed
  // below is not on the main stack.
  mainVC->tabBarVC()->presentViewController(playerNav, false);
  driver->settle();
  auto* page = new ZQRewardViewController(4, kBook);
  playerNav->pushViewController(page, false);
  settleRequests();
  ZQRewardUserListView* s = page->rewardListView();
  ASSERT_TRUE(s->isNeedDisplayMore());
  s->didSelectItemAtIndexPath(s->collectionView(), {0, int(s->maxListCount() - 1)});
  settleRequests();
  // Both halves matter: the presented player is gone, and the list of the same work is the top
  // screen.
  EXPECT_FALSE(mainVC->tabBarVC()->presentedViewController());
  auto* album = qobject_cast<ZQAlbumRewardRecordVC*>(top());
  ASSERT_TRUE(album);
  EXPECT_EQ(album->entityId(), quint64(kBook));
}

// ---- the records of one work ----

TEST_F(RewardRecordsTest, AlbumRecordsPageByTheLastId) {
  // Mind the argument order: this screen takes the id first and then the type, while
  // ZQRewardViewController takes the type first.
  auto* page = new ZQAlbumRewardRecordVC(kBook, 4);
  push(page);
  EXPECT_EQ(page->showType(), ZQAlbumRewardRecordVC::kShowContent);
  EXPECT_EQ(page->rewardRecords().size(), 20);
  EXPECT_TRUE(hasParams(lastParams(kList), {{"referId", "0"}, {"pageSize", "20"}, {"entityId", "101"}, {"entityType", "4"}}));
  {
    // The tips lie before the clock: the newest reads "2小时前", none of them "刚刚".
    QStringList times;
    for (ui::TableViewCell* c : page->contentTV()->visibleCells())
      if (auto* row = qobject_cast<ZQRewardRecordCell*>(c)) times << row->timeL()->text();
    ASSERT_FALSE(times.isEmpty());
    EXPECT_EQ(times.first(), QStringLiteral("2小时前"));
    EXPECT_FALSE(times.contains(QStringLiteral("刚刚"))) << times.join(u' ').toStdString();
  }
  save("reward-album-content-375");
  // The first page held ids 45 to 26, so the next request must carry 26, the last id received, as
  // its cursor. It brings 25 to 6.
  loadMore(page->contentTV());
  EXPECT_EQ(lastParams(kList).value("referId").toString(), "26");
  EXPECT_EQ(page->rewardRecords().size(), 40);
  // A later page that fails keeps every row and lets the user try again.
  failNext(kList, "code=1");
  loadMore(page->contentTV());
  EXPECT_EQ(page->rewardRecords().size(), 40);
  EXPECT_EQ(page->showType(), ZQAlbumRewardRecordVC::kShowContent);
  EXPECT_FALSE(shownTip().first.isEmpty());
  // The footer has to return to Idle after a failure; left refreshing or finished, it would not
  // let the next pull through.
  EXPECT_EQ(footerOf(page->contentTV())->state(), ZQRefreshFooter::State::Idle);
  loadMore(page->contentTV());
  // The failed page added no rows, so the retry sends the cursor 6 again and no tip is skipped.
  EXPECT_EQ(lastParams(kList).value("referId").toString(), "6");
  // A short page does not end the list; an empty one does.
  EXPECT_EQ(page->rewardRecords().size(), 45);
  // Five rows came for a page of 20, yet the footer stays Idle. This costs one extra request, with
  // cursor 1, whose empty reply sets NoMoreData.
  EXPECT_EQ(footerOf(page->contentTV())->state(), ZQRefreshFooter::State::Idle);
  loadMore(page->contentTV());
  EXPECT_EQ(lastParams(kList).value("referId").toString(), "1");
  EXPECT_EQ(footerOf(page->contentTV())->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(page->rewardRecords().size(), 45);
  // No network: a tip, no request.
  footerOf(page->contentTV())->resetNoMoreData();
  // The footer was reset just before, because a finished footer would hide whether the missing
  // network is what stops the request.
  network->setStatus(NetworkInfo::NotReachable);
  const int sent = int(received(kList).size());
  loadMore(page->contentTV());
  EXPECT_EQ(int(received(kList).size()), sent);
  EXPECT_EQ(shownTip(), (std::pair<QString, QString>{"无可用网络，请检查您的网络!", "wifi_home"}));
  // The network is restored before the next screen opens, so that the personal centre is not
  // tested offline.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  // A supporter's avatar: the personal centre with the record's person.
  const auto& first = page->rewardRecords().first();
  // Loading further pages may have moved the table, and a row must be on screen to be tapped.
  page->contentTV()->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
  driver->settle();
  auto* cell = qobject_cast<ZQRewardRecordCell*>(driver->cellAt(page->contentTV(), {0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell->userCoverImg()));
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(top());
  ASSERT_TRUE(centre);
  EXPECT_EQ(quint64(centre->curAnnouncer()->aId), first->userId);
  EXPECT_EQ(centre->curAnnouncer()->nickName, first->userNick);
  EXPECT_EQ(centre->curAnnouncer()->cover, first->userCover);
  EXPECT_EQ(quint64(centre->curAnnouncer()->flag), first->userFlag);
}

// For one work, an empty first page and a failed one lead to the same error state; the screen for
// all works tells the two apart.
TEST_F(RewardRecordsTest, AlbumFirstPageEmptyOrFailed) {
  auto* page = new ZQAlbumRewardRecordVC(kNone, 2);
  push(page);
  EXPECT_EQ(page->showType(), ZQAlbumRewardRecordVC::kShowError);
  EXPECT_FALSE(page->errorView()->isHidden());
  save("reward-album-empty-375");
  nav()->popViewController(false);
  // The failure is armed before the push, because showing the screen already sends the first
  // request.
  failNext(kList, "code=1");
  page = new ZQAlbumRewardRecordVC(kBook, 4);
  push(page);
  EXPECT_EQ(page->showType(), ZQAlbumRewardRecordVC::kShowError);
  // The reload button loads the first page again, showing the loading state meanwhile
  // (the reply is held until the picture is taken).
  holdNext(kList);
  page->errorView()->onButtonTouchUpInSideEvent();
  EXPECT_EQ(page->showType(), ZQAlbumRewardRecordVC::kShowLoading);
  save("reward-album-loading-375");
  release(kList);
  settleRequests();
  EXPECT_EQ(page->showType(), ZQAlbumRewardRecordVC::kShowContent);
  // Reloading starts from the newest tip again, with cursor 0, since the failed load left no rows
  // to continue from.
  EXPECT_EQ(lastParams(kList).value("referId").toString(), "0");
}

// ---- the records of all works ----

TEST_F(RewardRecordsTest, PeriodsFromTheStatistics) {
  // One set of statistics and what must remain of it. The first amount is the total of all
  // periods, the others belong to the periods in order.
  struct Case {
    const char* name;
    QList<quint64> amounts;
    quint64 total;
    QStringList shown;
    bool onlyLast;
    quint64 lastAmount;  // of the last entry afterwards
  };
  // Periods without tips are dropped, and the last period's amount is set to 0 unless it is the
  // sole one paid. With 1000, 0, 500, 500 the total is 1000, p1 goes, p2 and p3 stay, and p3 ends
  // at 0. With 500, 0, 500 just p2 is left, so it keeps its 500. A total with no paid period
  // behind it counts as 0.
  const QList<Case> cases = {
      {"last two paid", {1000, 0, 500, 500}, 1000, {"p2", "p3"}, false, 0},
      {"only the last", {500, 0, 500}, 500, {"p2"}, true, 500},
      {"only the second", {500, 500, 0}, 500, {"p1"}, false, 0},
      {"all zero", {0, 0, 0}, 0, {}, false, 0},
      {"only the total", {500, 0, 0}, 0, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQAnnouncerRewardRecordVM vm;
    ZQList<ZQRewardCount> list;
    // The names carry the index, so p0 is the total and must not turn up among the shown periods.
    for (int i = 0; i < c.amounts.size(); ++i) list << period(QStringLiteral("p%1").arg(i), 0, 10, c.amounts[i]);
    vm.updateRewardCountData(list);
    EXPECT_EQ(vm.totalRewardAmount(), c.total);
    QStringList shown;
    for (const auto& p : vm.rewardCountArray()) shown << p->countName;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(vm.isOnlyLastCountValid(), c.onlyLast);
    // The list holds shared pointers, so an amount the view model resets is visible through the
    // caller's list too.
    EXPECT_EQ(list.last()->countAmount, c.lastAmount);
  }
  // Records are filed in every period that holds them, in page order; ids carry the cursor.
  ZQAnnouncerRewardRecordVM vm;
  // Worked through: time 80 lies in a, 55 in a and b, 10 in b, and 200 in neither. Section a
  // therefore gets ids 5 and 4, section b ids 4 and 3.
  vm.updateRewardCountData({period("total", 0, 100, 900), period("a", 50, 100, 500), period("b", 0, 60, 400)});
  vm.updateRewardRecordData({record(5, 100, "", 0, 80), record(4, 100, "", 0, 55), record(3, 100, "", 0, 10),
                             record(2, 100, "", 0, 200)});
  EXPECT_EQ(vm.sectionCount(), 2);
  EXPECT_EQ(vm.rowCountWithSection(0), 2);
  EXPECT_EQ(vm.rowCountWithSection(1), 2);
  EXPECT_EQ(vm.recordAt(1, 0)->referId, 4u);
  // Record 2 lies outside both periods and shows nowhere, yet it moves the cursor. If it did not,
  // the next page would ask for the same tips again.
  EXPECT_EQ(vm.lastReferId(), 2u);
  // Nothing reads past either list.
  EXPECT_EQ(vm.rowCountWithSection(7), 0);
  // A negative section is covered as well as one past the end, since a signed index can be either.
  EXPECT_EQ(vm.rowCountWithSection(-1), 0);
  EXPECT_FALSE(vm.recordAt(0, 9));
  EXPECT_FALSE(vm.recordAt(5, 0));
  // Ten thousand periods.
  ZQList<ZQRewardCount> many;
  for (int i = 0; i < 10000; ++i) many << period(QString::number(i), i * 10, i * 10 + 9, 100);
  vm.updateRewardCountData(many);
  // One fewer than was passed in, because entry 0 is taken as the total.
  EXPECT_EQ(vm.rewardCountArray().size(), 9999);
  vm.updateRewardRecordData({record(1, 100, "", 0, 95)});
  // The model already had two sections from the records above. Time 95 lies in the period from 90
  // to 99 alone, so exactly one is added.
  EXPECT_EQ(vm.sectionCount(), 3);
  // The total is cut to whole yuan and grouped by thousands: 1234567 fen are 12345.67 yuan and
  // read ¥12,345.
  EXPECT_EQ(ZQAnnouncerRewardRecordVM::formatTotalRewardAmount(1234567), "¥12,345");
  EXPECT_EQ(ZQAnnouncerRewardRecordVM::formatTotalRewardAmount(99), "¥0");
  // The largest amount must be handled as an unsigned integer throughout: as qint64 it would turn
  // negative, and a double would lose its last digits.
  EXPECT_EQ(ZQAnnouncerRewardRecordVM::formatTotalRewardAmount(std::numeric_limits<quint64>::max()),
            "¥184,467,440,737,095,516");
}

// Loads the screen for all works page by page and watches the sections grow, as a period gets its
// section once a loaded record falls into it.
TEST_F(RewardRecordsTest, AnnouncerRecordsThroughThePages) {
  // The token is set before the screen is made, since the replies of the test server depend on it.
  ZQUserManager::shareUserManager().setToken("tok-rewards");
  auto* page = new ZQAnnouncerRewardRecordVC;
  push(page);
  ASSERT_EQ(page->showType(), ZQAnnouncerRewardRecordVC::kShowContent);
  // The statistics are fetched once, with the first page; the later pages go to the list alone.
  EXPECT_EQ(received(kStat).size(), 1u);
  ZQAnnouncerRewardRecordVM* vm = page->viewModel();
  EXPECT_TRUE(page->totalLabel()->text().startsWith("¥"));
  EXPECT_EQ(page->totalLabel()->text(), ZQAnnouncerRewardRecordVM::formatTotalRewardAmount(vm->totalRewardAmount()));
  // The fixture's total has to reach a thousand yuan, or the separator would go untested.
  EXPECT_TRUE(page->totalLabel()->text().contains(','));
  // The first page lies in the first period only.
  EXPECT_EQ(vm->sectionCount(), 1);
  EXPECT_EQ(vm->rowCountWithSection(0), 20);
  {
    // The tips lie before the clock: the newest reads "3小时前", none of them "刚刚".
    QStringList times;
    for (ui::TableViewCell* c : page->contentTV()->visibleCells())
      if (auto* row = qobject_cast<ZQRewardRecordCell*>(c)) times << row->timeL()->text();
    ASSERT_FALSE(times.isEmpty());
    EXPECT_EQ(times.first(), QStringLiteral("3小时前"));
    EXPECT_FALSE(times.contains(QStringLiteral("刚刚"))) << times.join(u' ').toStdString();
  }
  save("reward-announcer-content-375");
  loadMore(page->contentTV());
  EXPECT_EQ(lastParams(kList).value("referId").toString(), "41");
  EXPECT_EQ(vm->sectionCount(), 2);
  // Five records of the second page still belong to the first period, taking it from 20 to 25
  // rows; the rest open the second section.
  EXPECT_EQ(vm->rowCountWithSection(0), 25);
  loadMore(page->contentTV());
  EXPECT_EQ(vm->sectionCount(), 3);
  EXPECT_EQ(vm->countForSection(2)->countName, "3天前");
  // The last period has no sum in its header; the others do.
  auto* lastHeader = page->viewForHeaderInSection(page->contentTV(), 2);
  auto* firstHeader = page->viewForHeaderInSection(page->contentTV(), 0);
  // In each header the first label is the period's name and the second its sum.
  QList<ui::Label*> lastLabels = driver->findAll<ui::Label>(lastHeader), firstLabels = driver->findAll<ui::Label>(firstHeader);
  ASSERT_EQ(lastLabels.size(), 2);
  EXPECT_TRUE(lastLabels[1]->isHidden());
  EXPECT_FALSE(firstLabels[1]->isHidden());
  EXPECT_TRUE(firstLabels[1]->text().startsWith("¥"));
  // The test called the header method itself, so no table took these views over and they are freed
  // here. The label pointers found in them must not be used after this.
  delete lastHeader;
  delete firstHeader;
  // "3天前" rows show dates.
  page->contentTV()->scrollToRowAtIndexPath({2, 19}, ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
  auto* old = qobject_cast<ZQRewardRecordCell*>(driver->cellAt(page->contentTV(), {2, 19}));
  ASSERT_TRUE(old);
  // Rows of this period have formatting switched off, which is why a date stands where the earlier
  // sections show hours.
  EXPECT_FALSE(old->needFormatTime());
  EXPECT_EQ(old->timeL()->text(), "2024-12-4");
  save("reward-announcer-dates-375");
  loadMore(page->contentTV());
  EXPECT_EQ(lastParams(kList).value("referId").toString(), "1");
  EXPECT_EQ(footerOf(page->contentTV())->state(), ZQRefreshFooter::State::NoMoreData);
  // Without a network: a tip and no request.
  footerOf(page->contentTV())->resetNoMoreData();
  network->setStatus(NetworkInfo::NotReachable);
  const int sent = int(received(kList).size());
  loadMore(page->contentTV());
  EXPECT_EQ(int(received(kList).size()), sent);
  EXPECT_EQ(shownTip(), (std::pair<QString, QString>{"无可用网络，请检查您的网络!", "wifi_home"}));
}

// Each token brings a different statistics reply, and the state, the sections and the header
// height must follow from it.
TEST_F(RewardRecordsTest, AnnouncerStates) {
  struct Case {
    const char* token;
    int state;
    int sections;
    QString message;  // of the state's view
  };
  const QList<Case> cases = {
      {"tok-stat-a", ZQAnnouncerRewardRecordVC::kShowContent, 2, ""},
      {"tok-stat-b", ZQAnnouncerRewardRecordVC::kShowContent, 1, ""},
      {"tok-stat-c", ZQAnnouncerRewardRecordVC::kShowContent, 1, ""},
      {"tok-stat-zero", ZQAnnouncerRewardRecordVC::kShowNoData, 0, "作品还没有被打赏过，加油！"},
      // The statistics call failed inside the gateway: a failure, not "no tips yet".
      {"tok-stat-fail", ZQAnnouncerRewardRecordVC::kShowError, 0, "系统繁忙，请稍后再试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    ZQUserManager::shareUserManager().setToken(c.token);
    auto* page = new ZQAnnouncerRewardRecordVC;
    push(page);
    // The state decides which view carries the message, so it is checked before any text.
    EXPECT_EQ(page->showType(), c.state);
    EXPECT_EQ(page->viewModel()->sectionCount(), c.sections);
    if (c.state == ZQAnnouncerRewardRecordVC::kShowNoData) {
      EXPECT_EQ(page->noDataView()->errorMessageLabel()->text(), c.message);
      // In this state the reload button is a help link: it carries a question and, when tapped,
      // opens a web page instead of loading again.
      EXPECT_EQ(page->noDataView()->reloadButton()->titleForState(ui::StateNormal), "作品不能被打赏？");
      EXPECT_TRUE(footerOf(page->contentTV())->isHidden());
      save("reward-announcer-nodata-375");
      ASSERT_TRUE(driver->tap(page->noDataView()->reloadButton()));
      driver->settle();
      auto* web = qobject_cast<ZQWebViewController*>(top());
      ASSERT_TRUE(web);
      EXPECT_EQ(web->urlStr(), Config::value("host.mobileWeb") + "/h5/appreward");
      // This closes the web page; the pop at the end of the loop then removes the record screen.
      nav()->popViewController(false);
    } else if (c.state == ZQAnnouncerRewardRecordVC::kShowError) {
      // With a network, the server's message replaces the headline and the detail is a single
      // space. Without one, the view keeps its own two texts, as the next test shows.
      EXPECT_EQ(page->errorView()->errorMessageLabel()->text(), c.message);
      EXPECT_EQ(page->errorView()->errorDetailLabel()->text(), " ");
      save("reward-announcer-error-375");
    } else if (page->viewModel()->isOnlyLastCountValid()) {
      // When the last period is the sole one paid, its header would have nothing to separate, so
      // it takes no height; otherwise a header is 34 high.
      EXPECT_EQ(page->heightForHeaderInSection(page->contentTV(), 0), 0);
    } else {
      EXPECT_EQ(page->heightForHeaderInSection(page->contentTV(), 0), 34);
    }
    nav()->popViewController(false);
    driver->settle();
  }
}

// Status 481 must close the screen, both on the first load and while paging; other failures leave
// it open with an error.
TEST_F(RewardRecordsTest, AnnouncerLoggedInElsewhereLeaves) {
  ZQUserManager::shareUserManager().setToken("tok-rewards");
  settleRequests();  // the start-up's own gateway calls
  // The failure hits the next gateway call, whichever that is. Without the settling above, a call
  // from the start-up could use it up and the screen would load normally.
  failNext(kGateway, "status=481");
  auto* page = new ZQAnnouncerRewardRecordVC;
  QPointer<ZQAnnouncerRewardRecordVC> watch(page);
  // Taken before the push, so that returning to this depth means the screen has left by itself.
  const int depth = int(nav()->viewControllers().size());
  push(page);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return int(nav()->viewControllers().size()) == depth;
  }));
  // Without a network a failure keeps the error view's own texts.
  ZQUserManager::shareUserManager().setToken("tok-rewards");
  network->setStatus(NetworkInfo::NotReachable);
  failNext(kGateway, "code=1");
  page = new ZQAnnouncerRewardRecordVC;
  push(page);
  EXPECT_EQ(page->showType(), ZQAnnouncerRewardRecordVC::kShowError);
  // The failure here carries a message of its own, but offline the headline stays the view's
  // default.
  EXPECT_EQ(page->errorView()->errorMessageLabel()->text(), "网络连接失败");
  EXPECT_EQ(page->errorView()->errorDetailLabel()->text(), "无法连接到网络,请检查当前网络设置");
  // The last part needs a working first page, so the network must be back before the next screen
  // is pushed.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  nav()->popViewController(false);
  driver->settle();
  // A 481 while loading more: the screen leaves as well.
  page = new ZQAnnouncerRewardRecordVC;
  push(page);
  // The content has to be there first; the 481 is armed after it and so meets the next page
  // instead of the first.
  ASSERT_EQ(page->showType(), ZQAnnouncerRewardRecordVC::kShowContent);
  failNext(kList, "status=481");
  footerOf(page->contentTV())->beginRefreshing();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return int(nav()->viewControllers().size()) == depth;
  }));
}

// Takes pictures of the record screens in their content and empty states on the other phone sizes,
// and checks that long messages are not cut off.
TEST_F(RewardRecordsTest, RecordScreenPngsOnEveryPhone) {
  const QList<std::pair<QString, DeviceProfile>> phones = {{"320x480", DeviceProfile::phone320x480()},
                                                           {"320x568", DeviceProfile::phone320x568()},
                                                           {"414x736", DeviceProfile::phone414x736()}};
  for (const auto& [name, profile] : phones) {
    SCOPED_TRACE(name.toStdString());
    // Screens are built after the profile switch, one new set per phone, so that none keeps the
    // sizes of the phone before.
    useProfile(profile);
    // The token changes twice within a pass, so it is set again at the start of each one;
    // otherwise the second phone would begin with the empty account.
    ZQUserManager::shareUserManager().setToken("tok-rewards");
    auto* announcer = new ZQAnnouncerRewardRecordVC;
    push(announcer);
    EXPECT_EQ(announcer->showType(), ZQAnnouncerRewardRecordVC::kShowContent);
    save(QStringLiteral("reward-announcer-content-%1").arg(name));
    nav()->popViewController(false);
    ZQUserManager::shareUserManager().setToken("tok-stat-zero");
    push(new ZQAnnouncerRewardRecordVC);
    save(QStringLiteral("reward-announcer-nodata-%1").arg(name));
    nav()->popViewController(false);
    auto* album = new ZQAlbumRewardRecordVC(kBook, 4);
    push(album);
    EXPECT_EQ(album->showType(), ZQAlbumRewardRecordVC::kShowContent);
    // Every row as tall as its content: the message's lines decide.
    for (int row = 0; row < 3; ++row) {
      auto* cell = qobject_cast<ZQRewardRecordCell*>(driver->cellAt(album->contentTV(), {0, row}));
      ASSERT_TRUE(cell);
      // The message needs 11 below it inside the row, with 0.5 allowed for rounding. A row that
      // kept a height estimated for a shorter text would fail here.
      EXPECT_LE(cell->rewardMsgL()->frame().bottom() + 11, cell->contentView()->bounds().height() + 0.5);
    }
    save(QStringLiteral("reward-album-content-%1").arg(name));
    nav()->popViewController(false);
    push(new ZQAlbumRewardRecordVC(kNone, 2));
    save(QStringLiteral("reward-album-empty-%1").arg(name));
    nav()->popViewController(false);
    driver->settle();
  }
}

// ---- the amount pop-up ----

TEST_F(RewardRecordsTest, AmountPopup) {
  auto* host = new ZQBaseVC;
  push(host);
  // Collects the texts handed over by every pop-up of this test, so it tells both whether a block
  // ran and how often.
  QStringList confirmed;
  // Keyboard type, text and block are set before the pop-up is shown. The result is a QPointer
  // because closing may delete the controller, and the pointer then turns null.
  auto open = [&] {
    auto* p = new ZQTextInputAlertController;
    p->textFeild()->setKeyboardType(ui::TextField::KeyboardType::NumberPad);
    p->textFeild()->setText("12");
    p->setConfirmInputBlock([&](const QString& t) { confirmed << t; });
    p->showInViewController(host);
    driver->settle();
    return QPointer<ZQTextInputAlertController>(p);
  };
  // Used together with a null check: a closed pop-up is either deleted already or at least no
  // longer a child of the host.
  auto isChild = [&](ZQTextInputAlertController* p) { return host->childViewControllers().contains(p); };
  QPointer<ZQTextInputAlertController> p = open();
  EXPECT_EQ(p->textFeild()->text(), "12");
  EXPECT_EQ(p->textFeild()->keyboardType(), ui::TextField::KeyboardType::NumberPad);
  // The field takes the focus on opening, without a tap, which also brings up the keyboard.
  EXPECT_EQ(driver->focusedField(), p->textFeild());
  EXPECT_EQ(p->titleLabel()->text(), "自定义打赏金额");
  EXPECT_EQ(p->containerView()->frame().size(), QSizeF(290, 172.5));
  // The keyboard lifts the card by 90 and it returns when the keyboard goes.
  EXPECT_EQ(p->containerView()->center().y(), p->view()->bounds().center().y() - 90);
  save("reward-amount-popup-375");
  // Texts changed after the view was built leave the card as it is.
  p->setAlertTitle("别的");
  // Title changes count only up to the building of the view, so a caller has to set them before
  // showing the pop-up.
  EXPECT_EQ(p->titleLabel()->text(), "自定义打赏金额");
  // A tap on the card does nothing; on the dim layer it closes without the block.
  ASSERT_TRUE(driver->tap(p->titleLabel()));
  EXPECT_TRUE(isChild(p));
  // The card is 290 wide and centred on 375, so it starts at x 42.5; x 10 is on the dim layer
  // beside it.
  ASSERT_TRUE(driver->tapAt(QPointF(10, 100)));
  driver->settle();
  EXPECT_FALSE(p && isChild(p));
  EXPECT_TRUE(confirmed.isEmpty());
  // The close button: the same.
  p = open();
  ASSERT_TRUE(driver->tap(p->dismissButton()));
  driver->settle();
  EXPECT_FALSE(p && isChild(p));
  EXPECT_TRUE(confirmed.isEmpty());
  // Confirming an empty field hands over "" and closes.
  p = open();
  p->textFeild()->setText(QString());
  ASSERT_TRUE(driver->tap(p->confirmButton()));
  driver->settle();
  // One entry shows that the block ran once. An empty field is not filtered here, so the receiver
  // of the text has to cope with "".
  EXPECT_EQ(confirmed, QStringList{""});
  EXPECT_FALSE(p && isChild(p));
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  // The completion of a fading close runs once the pop-up has left the host.
  p = open();
  // It stays false if the completion runs too early or not at all, so one check covers both.
  bool leftFirst = false;
  p->dismissViewControllerWithCompletion([&](bool) { leftFirst = !host->childViewControllers().contains(p.data()); });
  driver->settle();
  EXPECT_TRUE(leftFirst);
  // A second confirm during the fade calls no block.
  p = open();
  // The earlier confirm left "" in the list, which would hide a wrong call now.
  confirmed.clear();
  p->dismissViewController();
  // Called directly and before settling, so the fade is still under way. Without a guard in the
  // pop-up, the amount would be handed over although the user had already closed it.
  p->confirmButtonDidClicked();
  driver->settle();
  EXPECT_TRUE(confirmed.isEmpty());
}

}  // namespace
}  // namespace zq::test::reward_records_screen_test
