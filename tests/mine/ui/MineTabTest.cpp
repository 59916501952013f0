// The mine tab against the local service and a real database: its data (entries by role,
// counts, the three newest listens, own collections, the badge rules), its taps (entries,
// continuing a listen, collections), swipe delete, the pull and the notices.
#include <gtest/gtest.h>

#include "MineUiSupport.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQPlayHistorySync.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "download/ui/ZQDownloadVC.h"
#include "mine/ui/ZQMineVC.h"
#include "mine/ui/ZQMoreHeaderCell.h"
#include "mine/ui/tab/ZQHistoryListVC.h"
#include "mine/ui/tab/ZQMineRelativeCell.h"
#include "mine/ui/tab/ZQMineVCModel.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQSection.h"
#include "pay/ui/ZQMineBuyBookVC.h"
#include "record/ui/ZQMinePublishVC.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshTailView.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq::test::mine_tab_test {
namespace {

// Fills the stores for history, downloads and collections, then either asks a freshly built model
// or opens the tab and works its table. Section 0 holds the entries, section 1 the listens and
// section 2 the own collections; in the last two, row 0 is a header, so the first item is row 1.
// Stores and user defaults outlive a single tab, so tests clear what could leak into the next
// round. An open tab takes in changed data on viewWillAppear, on a notice or after a pull.
const QString kMoreKey = QString::fromLatin1(ZQPlayHistorySync::kMoreUpdateCountKey);
const QString kCreatedFolders = QStringLiteral("/zzharu/collection/getFolders.action");

// The badge cases differ in the kind of listen and its mark, so the other fields keep their
// defaults.
std::shared_ptr<ZQPlayHistory> listen(qint64 type, qint64 updateState) {
  auto h = std::make_shared<ZQPlayHistory>();
  h->entityType = type;
  h->updateState = updateState;
  return h;
}
// A collection with nothing but an update count, which is what the badge cases vary.
std::shared_ptr<ZQListenCollection> folder(qint64 updateCount) {
  auto c = std::make_shared<ZQListenCollection>();
  c->updateCount = updateCount;
  return c;
}

// Joins title, image name and count, as in "我的下载/mine_download/2", so one list comparison covers
// the order, the look and the number of the entries.
QStringList titles(ZQMineVCModel& model) {
  QStringList out;
  for (const auto& e : model.relativeDataSurces()) out << QStringLiteral("%1/%2/%3").arg(e.mrTitle, e.mrImgName).arg(e.mrCount);
  return out;
}

TEST(MineTabBadge, RulesOverTheShownListsAndTheStoredCount) {
  struct Case {
    const char* name;
    ZQList<ZQPlayHistory> history;
    bool more;
    ZQList<ZQListenCollection> folders;
    bool badge;
  };
  // A listen counts when it is a book (type 4) with its mark set; a marked programme (type 2) does
  // not. The stored count needs at least one listen on show, while a collection with a count above
  // 0 is enough by itself.
  const Case cases[] = {
      {"nothing", {}, false, {}, false},
      {"a marked book", {listen(4, 0), listen(4, 1)}, false, {}, true},
      {"a marked programme does not count", {listen(2, 1)}, false, {}, false},
      {"the stored count with a listen shown", {listen(2, 0)}, true, {}, true},
      {"the stored count without any listen", {}, true, {}, false},
      {"a collection with updates", {listen(4, 0)}, false, {folder(0), folder(3)}, true},
      {"collections alone", {}, false, {folder(1)}, true},
      {"a negative update count", {}, false, {folder(-2)}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZQMineVCModel::tabarBadgeFor(c.history, c.more, c.folders), c.badge) << c.name;
  }
}

class MineTabTest : public MineUiTest {
 protected:
  // A count left in the user defaults by an earlier test would light badges here, so it is removed
  // before a tab is built.
  void SetUp() override {
    MineUiTest::SetUp();
    UserDefaults::standard().removeObjectForKey(kMoreKey);
  }
  // The appearance call is made by hand and the driver settled, so the rows reflect what was
  // stored before open() was called.
  ZQMineVC* open() {
    auto* tab = new ZQMineVC;
    showRoot(tab);
    tab->viewWillAppear(false);
    driver->settle();
    return tab;
  }
  ui::TableViewCell* cell(ZQMineVC* tab, int section, int row) {
    return driver->cellAt(tab->contentTV(), ui::IndexPath(section, row));
  }
  // A failed assertion leaves this helper but not the calling test, so callers check the top
  // screen for themselves afterwards.
  void tapRow(ZQMineVC* tab, int section, int row) {
    ui::TableViewCell* c = cell(tab, section, row);
    ASSERT_TRUE(c);
    ASSERT_TRUE(driver->tap(c)) << driver->lastFailure().toStdString();
    driver->settle();
  }
  ui::ViewController* top() const { return nav->topViewController(); }
  // Returns to the tab, which is the root, so the same tab can be tapped again.
  void back() {
    nav->popToRootViewController(false);
    driver->settle();
  }
};

TEST_F(MineTabTest, EntriesFollowTheRoleAndTheCounts) {
  // Two finished chapters of one book and one finished programme audio: two downloads.
  storeDownload(101, 4, 10101);
  // A second chapter of the same book must not raise the count: downloads are counted by book or
  // programme, so these three records give 2.
  storeDownload(101, 4, 10102);
  storeDownload(201, 2, 20101);
  struct Case {
    const char* name;
    bool announcer;
    quint64 bought;
    QStringList entries;
  };
  // The entry for bought books appears once something was bought, and the one for published books
  // belongs to announcers. The rows below a missing entry move up, so the list runs from three to
  // five entries here.
  const Case cases[] = {
      {"announcer, nothing bought", true, 0,
       {"我的下载/mine_download/2", "我发布的书籍/publish_book/4", "我上传的节目/uploading_program/2",
        "我收藏的听单/collect_ listen/0"}},
      {"announcer, seven bought", true, 7,
       {"我的下载/mine_download/2", "我发布的书籍/publish_book/4", "我上传的节目/uploading_program/2",
        "我收藏的听单/collect_ listen/0", "我购买的书籍/mine_list_icon_pay/7"}},
      {"listener", false, 0,
       {"我的下载/mine_download/2", "我上传的节目/uploading_program/2", "我收藏的听单/collect_ listen/0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    becomeMineUser(2001, c.announcer, c.bought);
    // The model is built after the user has been switched, so its entries belong to the role of
    // this case.
    ZQMineVCModel model;
    EXPECT_EQ(titles(model), c.entries);
    // The dictionary gives the number of rows by section and has to agree with the list behind
    // section 0.
    EXPECT_EQ(model.indexPathDic().value(0), c.entries.size());
  }
  // On the screen a count of 0 shows nothing, 2 shows "2".
  becomeMineUser(2001, false, 0);
  auto* tab = open();
  auto* downloads = qobject_cast<ZQMineRelativeCell*>(cell(tab, 0, 0));
  auto* collected = qobject_cast<ZQMineRelativeCell*>(cell(tab, 0, 2));
  ASSERT_TRUE(downloads && collected);
  EXPECT_EQ(downloads->mrCountL()->text(), QStringLiteral("2"));
  EXPECT_FALSE(downloads->mrCountL()->isHidden());
  EXPECT_TRUE(collected->mrCountL()->isHidden());
  // The last entry's line runs across the row, the others' from x 50.
  EXPECT_EQ(collected->bottomLine()->frame().x(), 0);
  EXPECT_EQ(downloads->bottomLine()->frame().x(), 50);
  // A huge bought count stays a count.
  becomeMineUser(2001, false, quint64(1) << 63);
  // 2^63 is one more than a signed 64-bit number can hold, and a plain conversion would turn it
  // negative. The model caps the count at 2^63 - 1.
  ZQMineVCModel huge;
  EXPECT_EQ(huge.relativeDataSurces().last().mrCount, std::numeric_limits<qint64>::max());
}

TEST_F(MineTabTest, RecentListensShowTheThreeNewestUnderTheirHeader) {
  struct Case {
    int stored;
    int rows;
  };
  // One listen gives 2 rows with the header, four give 4 because three listens at most are shown,
  // and none gives 0 because the header goes too.
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{4, 4}}) {
    SCOPED_TRACE(c.stored);
    ZQDBManager::shareDBManager().deleteAlLocallHistoryData();
    // Later ids get later times, so with four stored the newest is 104, at time 1003.
    for (int i = 0; i < c.stored; ++i) storeHistory(101 + i, 4, 1000 + i, 1);
    // It has the latest time of them all, so it would come first if deleted records were let
    // through; in the round with nothing else stored it must not bring up the header either.
    storeHistory(999, 4, 5000, 1, 1, 0, 0, -1);  // deleted on this device: never shown
    ZQMineVCModel model;
    EXPECT_EQ(model.indexPathDic().value(1), c.rows);
    if (c.stored == 4) {
      EXPECT_EQ(model.historyDataSources().first()->entityId, 104);
    }
  }
  // No listen and no own collection stored: the own section still holds the stand-in
  // default collection.
  ZQDBManager::shareDBManager().deleteAlLocallHistoryData();
  ZQMineVCModel empty;
  // The listens' section stays in the dictionary with 0 rows, so the collections keep their
  // section number 2.
  EXPECT_EQ(empty.indexPathDic().size(), 3);
  EXPECT_EQ(empty.indexPathDic().value(1), 0);
}

TEST_F(MineTabTest, EntryTapsOpenTheirScreensOrTheLogin) {
  becomeAnonymous();
  auto* tab = open();
  // Downloads lie on the device, so this entry opens without a login.
  tapRow(tab, 0, 0);
  EXPECT_TRUE(qobject_cast<ZQDownloadVC*>(top()));
  back();
  // For the anonymous user both remaining entries lead to the login, one presentation for each
  // tap, and nothing is pushed.
  for (int row = 1; row < 3; ++row) tapRow(tab, 0, row);
  EXPECT_EQ(login->presented, 2);
  EXPECT_EQ(top(), tab);

  struct Case {
    bool announcer;
    int row;
    QString title;  // of the pushed screen
  };
  // The same row leads to different screens by role: row 2 is the programmes page for an announcer
  // but the collected lists for a listener. Books open the publish screen at segment 1, programmes
  // at segment 0.
  const Case cases[] = {
      {true, 1, QStringLiteral("publish 1")}, {false, 1, QStringLiteral("publish 0")},
      {true, 2, QStringLiteral("publish 0")}, {false, 2, QStringLiteral("我收藏的听单")},
      {true, 3, QStringLiteral("我收藏的听单")}, {false, 3, QStringLiteral("我购买的书籍")},
      {true, 4, QStringLiteral("我购买的书籍")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 row %2").arg(c.announcer).arg(c.row).toStdString());
    becomeMineUser(2001, c.announcer, 3);
    // The tab is reused between cases, so it must rebuild its entries for the new role before a
    // row is tapped.
    tab->viewWillAppear(false);
    driver->settle();
    tapRow(tab, 0, c.row);
    // Without a pushed screen the checks below would look at the tab itself, so the case ends
    // here.
    ASSERT_NE(top(), tab);
    if (c.title.startsWith(QStringLiteral("publish"))) {
      auto* publish = qobject_cast<ZQMinePublishVC*>(top());
      ASSERT_TRUE(publish);
      EXPECT_EQ(QStringLiteral("publish %1").arg(publish->defaultSegmentIndex()), c.title);
      back();
      continue;
    }
    EXPECT_EQ(top()->title(), c.title);
    if (c.title == QStringLiteral("我收藏的听单")) {
      EXPECT_TRUE(qobject_cast<ZQListenFolderListVC*>(top()));
    }
    if (c.title == QStringLiteral("我购买的书籍")) {
      EXPECT_TRUE(qobject_cast<ZQMineBuyBookVC*>(top()));
    }
    back();
  }
}

TEST_F(MineTabTest, AListenContinuesInTheDetailScreen) {
  struct Case {
    const char* name;
    int network;           // detail status
    bool downloaded;
    qint64 payType;        // of the stored chapter
    const char* alertButton;
    bool opens;
    qint64 listType;
  };
  // A downloaded chapter opens even without a network, and then the detail uses list type 1; with
  // wi-fi the same chapter gets type 0. Without both network and download nothing opens. A chapter
  // for members still opens, since the detail screen is reached first.
  const Case cases[] = {
      {"downloaded, no network", 0, true, 0, nullptr, true, 1},
      {"downloaded, wi-fi", 2, true, 0, nullptr, true, 0},
      {"no network", 0, false, 0, nullptr, false, 0},
      {"wi-fi", 2, false, 0, nullptr, true, 0},
      {"members only (code 3)", 2, false, 1, nullptr, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& db = ZQDBManager::shareDBManager();
    // The cases share one database, so the listens and downloads of the previous case are removed;
    // a leftover download would let the "no network" case open.
    db.deleteAlLocallHistoryData();
    db.dbOperation().modifyRecordBySqlString(ZQStatement("delete from Download"));
    UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kOnlineListeningAlertKey));
    // The listen stopped 30 seconds into chapter 1012, the second one of book 101; the detail has
    // to be given both the chapter and the time.
    storeHistory(101, 4, 1000, 1012, 2, 30);
    if (c.downloaded) storeDownload(101, 4, 1012);
    auto chapter = std::make_shared<ZQSection>();
    chapter->sId = 1012;
    chapter->sBookId = 101;
    chapter->section = 2;
    chapter->payType = c.payType;
    db.savebookSectionToDatabase({chapter}, 101, 1);
    // The network state is set before the tab opens, so it holds by the time the row is tapped.
    network->setDetail(c.network);
    auto* tab = open();
    tapRow(tab, 1, 1);
    if (c.alertButton) {
      ASSERT_TRUE(driver->tapText(QString::fromUtf8(c.alertButton))) << driver->lastFailure().toStdString();
      driver->settle();
    }
    if (c.opens) {
      // The detail may come after the tap has settled, so it is awaited. Where nothing should
      // open, the top stays the tab and the cast below gives null.
      ASSERT_TRUE(driver->runUntil([&] { return top() != tab; }));
    }
    auto* detail = qobject_cast<ZQBBookDetailVC*>(top());
    EXPECT_EQ(detail != nullptr, c.opens);
    if (detail) {
      EXPECT_EQ(detail->bookDetail()->bId, 101);
      EXPECT_EQ(detail->viewIndex(), 1);
      // The chapter waits in the list until the list has its chapters, then it plays.
      if (const auto section = detail->playSection()) {
        EXPECT_EQ(section->sId, 1012);
        EXPECT_EQ(section->playTime, 30);
      }
      EXPECT_EQ(detail->sectionListType(), c.listType);
    }
    // Wi-fi is back and the window emptied before the next case, so the old tab and its detail
    // cannot react to the stores being cleared.
    network->setDetail(2);
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

TEST_F(MineTabTest, AProgrammeListenGetsItsAudioToStart) {
  storeHistory(201, 2, 1000, 20103, 3, 41);
  auto* tab = open();
  // Row 1 is the first listen. Its type is 2, so the programme screen opens and not the one for
  // books.
  tapRow(tab, 1, 1);
  auto* detail = qobject_cast<ZQLProgrammeDetailVC*>(top());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->viewIndex(), 1);
}

TEST_F(MineTabTest, OpeningAMarkedBookPostsItsId) {
  storeHistory(101, 4, 1000, 1012, 2, 30, 1);
  // It is older than the marked book, which puts it in row 2.
  storeHistory(99102, 4, 900, 1021, 1, 0, 0);  // not in the catalogue: its detail posts nothing either
  QList<QVariant> posted;
  // Declared before the observer, which captures it by reference. While it is null, posts made
  // during opening are not recorded.
  ZQMineVC* tab = nullptr;
  const auto token = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr, [&](const Notification& n) {
        // The tab posts before it pushes the detail; the detail's chapter list posts later
        // for what the service says of the book.
        if (tab && top() == tab && n.userInfo) posted << n.userInfo->value(QStringLiteral("UserInfoFirstItemKey"));
      });
  tab = open();
  // The unmarked book goes first, while the list is still empty: anything recorded at this point
  // would come from the wrong row.
  tapRow(tab, 1, 2);  // the unmarked book
  ASSERT_TRUE(driver->runUntil([&] { return top() != tab; }));
  back();
  EXPECT_TRUE(posted.isEmpty());
  tapRow(tab, 1, 1);
  ASSERT_TRUE(driver->runUntil([&] { return top() != tab; }));
  // The observer refers to local variables of this test, so it is removed before they go out of
  // scope.
  NotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_FALSE(posted.isEmpty());
  // The first post is the one that matters: it carries the id of the marked book, not that of its
  // chapter.
  EXPECT_EQ(posted.first().toLongLong(), 101);
}

TEST_F(MineTabTest, OwnCollectionsOpenAndDeleteAfterTheAlert) {
  storeOwnFolder(601, QStringLiteral("我喜欢的"), 2, 1);
  storeOwnFolder(602, QStringLiteral("睡前听"), 1);
  storeOwnFolder(603, QStringLiteral("通勤路上"), 0);
  auto* tab = open();
  ui::TableView* table = tab->contentTV();
  // The header and three collections, the default one first.
  ASSERT_EQ(table->numberOfRowsInSection(2), 4);
  EXPECT_FALSE(table->dataSource()->canEditRowAtIndexPath(table, ui::IndexPath(2, 1)));  // the default
  EXPECT_FALSE(table->dataSource()->canEditRowAtIndexPath(table, ui::IndexPath(2, 0)));  // the header
  // "取消" keeps the row, "确定" removes it and marks the collection deleted.
  for (const char* button : {"取消", "确定"}) {
    SCOPED_TRACE(button);
    // Both rounds swipe the same row: "取消" comes first and must leave the row in place for "确定" to
    // delete.
    ASSERT_TRUE(table->beginSwipeToDelete(ui::IndexPath(2, 2)));
    driver->settle();
    ui::TableViewCell* row = table->cellForRowAtIndexPath(ui::IndexPath(2, 2));
    // The button exists while the row is swiped open, so the cell is fetched anew in each round.
    ASSERT_TRUE(row && row->deleteConfirmationButton());
    ASSERT_TRUE(driver->tap(row->deleteConfirmationButton()));
    driver->settle();
    if (QString::fromUtf8(button) == QStringLiteral("确定")) saveMine(QStringLiteral("mine-delete-alert.png"));
    ASSERT_TRUE(driver->tapText(QString::fromUtf8(button))) << driver->lastFailure().toStdString();
    driver->settle();
  }
  EXPECT_EQ(table->numberOfRowsInSection(2), 3);
  QList<qint64> left;
  for (const auto& c : ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1)) left << c->folderId;
  // 603 was the collection in row 2, and 602 has moved up into its place; that is the one opened
  // next.
  EXPECT_EQ(left, (QList<qint64>{601, 602}));
  // A collection opens its page.
  tapRow(tab, 2, 2);
  EXPECT_TRUE(qobject_cast<ZQListenCollectionDetailVC*>(top()));
}

TEST_F(MineTabTest, DeletingTheLastCollectionWithoutADefaultKeepsTheTableInStep) {
  storeOwnFolder(602, QStringLiteral("睡前听"), 1);
  auto* tab = open();
  ui::TableView* table = tab->contentTV();
  // The header and the single collection, which is not a default one and may therefore be deleted.
  ASSERT_EQ(table->numberOfRowsInSection(2), 2);
  ASSERT_TRUE(table->beginSwipeToDelete(ui::IndexPath(2, 1)));
  driver->settle();
  ASSERT_TRUE(driver->tap(table->cellForRowAtIndexPath(ui::IndexPath(2, 1))->deleteConfirmationButton()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  // The store answers the stand-in default collection now: the section is redrawn whole.
  EXPECT_EQ(table->numberOfRowsInSection(2), tab->vcModel()->indexPathDic().value(2));
  EXPECT_EQ(table->numberOfRowsInSection(2), 2);
  EXPECT_EQ(tab->vcModel()->folderDataSources().first()->backFolderType, 1);
}

TEST_F(MineTabTest, ThePullRefreshesTheOwnCollections) {
  auto* tab = open();
  // It settles once to send the request, waits for the service to fall quiet and settles again so
  // that the answer reaches the table.
  const auto pull = [&] {
    tab->headerRefresh();
    driver->settle();
    ASSERT_TRUE(spinUntilQuiet());
    driver->settle();
  };
  network->setDetail(0);
  // Opening the tab may already have asked for the collections, so the later counts are measured
  // from this number.
  const int before = arrived(kCreatedFolders);
  pull();
  // Without a network the pull sends nothing and shows the notice instead.
  EXPECT_EQ(arrived(kCreatedFolders), before);
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
  network->setDetail(2);
  failNext(kCreatedFolders, QStringLiteral("code=1"));
  pull();
  EXPECT_EQ(arrived(kCreatedFolders), before + 1);
  // A failed answer must also end the refreshing state, or the header would stay open and the next
  // pull could not be told apart.
  EXPECT_FALSE(header(tab->contentTV())->isRefreshing());
  pull();
  // The failure was set for one request, so this pull goes through and carries the id of the
  // current user.
  EXPECT_EQ(lastParams(kCreatedFolders).value(QStringLiteral("userId")).toLongLong(), 2001);
  EXPECT_FALSE(header(tab->contentTV())->isRefreshing());
}

TEST_F(MineTabTest, NoticesRebuildWhatTheyConcern) {
  storeHistory(101, 4, 1000, 1012);
  auto* tab = open();
  ASSERT_EQ(tab->contentTV()->numberOfRowsInSection(1), 2);
  storeHistory(102, 4, 2000, 1021);
  NotificationCenter::defaultCenter().post(QStringLiteral("ZQPlayManagerNotificationPlayHistoryChanged"));
  driver->settle();
  // The new listen was already in the store; the notice is what brings it into the table, as the
  // header and two rows.
  EXPECT_EQ(tab->contentTV()->numberOfRowsInSection(1), 3);
  // The stored count shows the "更多" badge; a login change resets it.
  UserDefaults::standard().setInteger(2, kMoreKey);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification));
  driver->settle();
  auto* header = qobject_cast<ZQMoreHeaderCell*>(cell(tab, 1, 0));
  ASSERT_TRUE(header);
  EXPECT_FALSE(header->badgeImgV()->isHidden());
  // The badge and the button are separate views, and both have to be on show.
  EXPECT_FALSE(header->moreButton()->isHidden());
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  driver->settle();
  EXPECT_EQ(UserDefaults::standard().integerForKey(kMoreKey), 0);
  // The cell is fetched again, since the rebuilt table may show the header in another cell than
  // before.
  EXPECT_TRUE(qobject_cast<ZQMoreHeaderCell*>(cell(tab, 1, 0))->badgeImgV()->isHidden());
  // "更多" resets the count too and opens the full list.
  UserDefaults::standard().setInteger(1, kMoreKey);
  tab->moreBtnTouch(header, header->moreButton());
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQHistoryListVC*>(top()));
  // Opening the full list counts as having seen the updates, so the stored number goes back to 0.
  EXPECT_EQ(UserDefaults::standard().integerForKey(kMoreKey), 0);
}

TEST_F(MineTabTest, NegativeOrOddStoredCountsShowNoBadge) {
  ZQMineVCModel model;
  // A negative number, a text that is no number, and zero: none of them is a count above 0, so no
  // badge appears.
  for (const QVariant& v : {QVariant(-3), QVariant(QStringLiteral("x")), QVariant(0)}) {
    UserDefaults::standard().setObject(v, kMoreKey);
    EXPECT_FALSE(model.needShowMoreHistoryPlayBadge()) << v.toString().toStdString();
  }
  // The same model answers differently after the value changes, so it reads the stored count when
  // asked and does not keep it from its construction.
  UserDefaults::standard().setObject(QVariant(4), kMoreKey);
  EXPECT_TRUE(model.needShowMoreHistoryPlayBadge());
}

}  // namespace
}  // namespace zq::test::mine_tab_test
