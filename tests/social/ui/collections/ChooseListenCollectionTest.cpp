// The add-to-collection sheet: its rows and footer, taps on rows, on the dimmed area and
// in the sheet itself, and the collect flow that opens it, for a book and a programme.
#include <QPointer>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQCollectFlow.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test {
namespace {

using Sheet = ZQChooseListenCollectionView;
// Looked up as visible text by the limit test to prove that a refused item brings up this message.
const QString kTooFull = QStringLiteral("目标听单书籍数将超出100本，请修改后重试");

// The fixture pushes a plain host screen and records what the collect flow reports: changes counts
// the posted notifications and marks keeps each value handed to the mark callback. Both add up
// over a whole test, so tests that run several cases reset them before each check.
class ChooseListenCollectionTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    host = new ZQBaseVC;
    showPushed(host);
    observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kCollectionItemsChangedNotification), nullptr, [this](const Notification&) { ++changes; });
  }
  void TearDown() override {
    // The observer's lambda holds this, so it is removed first. A notification posted while the
    // base class tears down then no longer reaches the fixture.
    NotificationCenter::defaultCenter().removeObserver(observer);
    SocialUiTest::TearDown();
  }
  Sheet* show(const ZQList<ZQListenCollection>& list) {
    auto* sheet = new Sheet(list);
    // The callback can outlive the sheet. The QPointer turns null once the sheet is deleted, so a
    // late call does nothing instead of using a dead pointer.
    QPointer<Sheet> guard(sheet);
    ZQTranslucenceView::showCustomView(sheet, true, 1, [guard](ZQTranslucenceView*, ui::View*) {
      if (guard) guard->dismiss();
    });
    driver->settle();
    return sheet;
  }
  // Null means that no sheet is on screen, which is how the tests tell a closed sheet from an open
  // one.
  Sheet* sheet() const {
    const auto all = driver->findAll<Sheet>();
    return all.isEmpty() ? nullptr : all.first();
  }
  // Gives the non-empty label texts of one row. A row without a cell gives an empty list, so
  // callers can use value(1) and get an empty string rather than read out of range.
  QStringList rowTexts(Sheet* s, int row) {
    QStringList texts;
    ui::TableViewCell* cell = driver->cellAt(s->tableView(), {0, row});
    if (!cell) return texts;
    for (auto* label : driver->findAll<ui::Label>(cell))
      if (!label->text().isEmpty()) texts << label->text();
    return texts;
  }
  static std::shared_ptr<ZQBookDetail> book(qint64 id) {
    auto b = std::make_shared<ZQBookDetail>();
    b->bId = id;
    b->setName(QStringLiteral("山城钟声"));
    // The cover carries the id, so each book has its own and the limit test can rebuild the
    // expected string from the id alone.
    b->setCover(QStringLiteral("http://127.0.0.1:1/cover-%1.jpg").arg(id));
    return b;
  }
  static std::shared_ptr<ZQProgramme> programme(qint64 id) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = id;
    p->name = QStringLiteral("夜读");
    p->cover = QStringLiteral("http://127.0.0.1:1/programme-%1.jpg").arg(id);
    return p;
  }
  // Opens the flow for `item` and taps sheet row `row`.
  void collectInto(const std::shared_ptr<ZQBaseModel>& item, int row) {
    // A failed ASSERT in this helper returns from the helper but not from the test that called it,
    // so the caller's own checks still run.
    ZQCollectHost h;
    h.item = item;
    h.hostScreen = host;
    h.markCallback = [this](bool marked) { marks << marked; };
    ZQCollectFlow::run(h, false);
    driver->settle();
    Sheet* s = sheet();
    ASSERT_TRUE(s);
    ui::TableViewCell* cell = driver->cellAt(s->tableView(), {0, row});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell));
    driver->settle();
  }
  // Row 0 is the create row, so the collection at list index 0 sits in row 1, index 1 in row 2 and
  // so on. The result holds as long as the sheet lists the store in this same order, and it is -1
  // for a folder the store doesn't list.
  int rowOf(qint64 folderId) {
    const auto list = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
    for (qsizetype i = 0; i < list.size(); ++i)
      if (list[i]->folderId == folderId) return int(i + 1);
    return -1;
  }

  ZQBaseVC* host = nullptr;
  QList<bool> marks;
  int changes = 0;
  ObserverToken observer;
};

TEST_F(ChooseListenCollectionTest, RowsAndTheHelpFooterFollowTheList) {
  // No own collection: the store makes up the default one, and the footer explains.
  Sheet* s = show(ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1));
  const DeviceProfile& d = Device::profile();
  EXPECT_EQ(s->frame(), QRectF(0, d.height - 275, d.width, 275));
  // The table starts below a title band of 30 and takes the remaining 275 - 30 = 245.
  EXPECT_EQ(s->tableView()->frame(), QRectF(0, 30, d.width, 245));
  EXPECT_EQ(s->tableView()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(rowTexts(s, 0), QStringList{QStringLiteral("创建新的听单")});
  EXPECT_EQ(rowTexts(s, 1), (QStringList{QStringLiteral("我喜欢的书籍（默认收藏）"), QStringLiteral("0本")}));
  ASSERT_TRUE(s->tableView()->tableFooterView());
  EXPECT_EQ(s->tableView()->tableFooterView()->frame().height(), 124);
  EXPECT_TRUE(driver->findByText(QStringLiteral("提示：什么是听单？")));
  s->dismiss();
  driver->settle();
  EXPECT_FALSE(sheet());

  struct Case {
    const char* what;
    QList<qint64> backTypes;
    bool footer;
  };
  // The footer needs the default collection, type 1, to be the sole entry: a second collection
  // removes it, and so does a single one of type 0.
  const Case cases[] = {{"only the default", {1}, true}, {"default and another", {1, 0}, false}, {"one other", {0}, false}};
  for (const Case& c : cases) {
    ZQList<ZQListenCollection> list;
    for (qint64 type : c.backTypes) {
      auto folder = std::make_shared<ZQListenCollection>();
      // The size is read before the append, so the ids run 900, 901.
      folder->folderId = 900 + list.size();
      folder->backFolderType = type;
      list.append(folder);
    }
    Sheet* shown = show(list);
    EXPECT_EQ(shown->tableView()->tableFooterView() != nullptr, c.footer) << c.what;
    shown->dismiss();
    driver->settle();
  }
}

TEST_F(ChooseListenCollectionTest, EachRowRereadsItsCountFromTheStoreCappedAtOneHundred) {
  storeOwnFolder(0, QStringLiteral("我喜欢的书籍"), 0, 1);
  auto full = storeOwnFolder(702, QStringLiteral("很多"), 150);
  auto list = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
  for (auto& c : list) c->itemsCount = -5;  // what the list was made with is not shown
  Sheet* s = show(list);
  EXPECT_EQ(rowTexts(s, rowOf(702)).value(1), QStringLiteral("100本"));
  EXPECT_EQ(rowTexts(s, rowOf(0)).value(1), QStringLiteral("0本"));
  // The sheet's list shares its objects with this one, so the count it read again has replaced the
  // -5 here too. Taking 1 off the row turns it back into a list index.
  EXPECT_EQ(list.at(rowOf(0) - 1)->itemsCount, 0);
}

TEST_F(ChooseListenCollectionTest, TapsOnTheDimmedAreaAndOnTheSheet) {
  int calls = 0;
  Sheet* s = show(ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1));
  s->setSeletedBlk([&](quint64) { ++calls; });
  // The title band belongs to the sheet: nothing closes.
  ASSERT_TRUE(driver->tapAt(QPointF(100, Device::profile().height - 275 + 10)));
  driver->settle();
  EXPECT_TRUE(sheet());
  // The dimmed area closes without a choice.
  ASSERT_TRUE(driver->tapAt(QPointF(100, 100)));
  driver->settle();
  EXPECT_FALSE(sheet());
  EXPECT_EQ(calls, 0);

  // A row: the sheet is on its way out when the block runs.
  s = show(ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1));
  QList<quint64> rows;
  double sheetTopAtCall = 0;
  // The block may run when the sheet is already deleted. It then records -1, which fails the
  // position check below instead of crashing.
  QPointer<Sheet> guard(s);
  s->setSeletedBlk([&](quint64 row) {
    rows << row;
    sheetTopAtCall = guard ? guard->frame().y() : -1;
  });
  ASSERT_TRUE(driver->tap(driver->cellAt(s->tableView(), {0, 1})));
  driver->settle();
  EXPECT_EQ(rows, QList<quint64>{1});
  // A top edge equal to the screen height means the sheet has slid fully out of view before the
  // block runs.
  EXPECT_EQ(sheetTopAtCall, Device::profile().height);
  EXPECT_FALSE(sheet());
}

TEST_F(ChooseListenCollectionTest, TheHundredItemLimitAndTheFirstItemCover) {
  struct Case {
    const char* what;
    int stored;
    bool saved;
  };
  // The limit counts what is already stored: 99 takes one more and ends at 100, while 100 would
  // become 101 and is refused.
  const Case cases[] = {{"empty", 0, true}, {"99 items", 99, true}, {"100 items", 100, false}, {"150 items", 150, false}};
  qint64 folderId = 710;
  qint64 bookId = 9100;
  for (const Case& c : cases) {
    ++folderId;
    ++bookId;
    const QString coverBefore = storeOwnFolder(folderId, QStringLiteral("听单%1").arg(folderId), c.stored)->collectionCover;
    marks.clear();
    changes = 0;
    collectInto(book(bookId), rowOf(folderId));
    // The book must already be stored when the taps have settled. The count, the mark and the
    // notification are checked after the main queue is drained.
    const bool saved = ZQDBManager::shareDBManager().checkBookIsCollection(bookId);
    EXPECT_EQ(saved, c.saved) << c.what;
    drainMainQueue();
    const auto folder = ZQListenCollectionManager::getFolderWithId(folderId);
    if (c.saved) {
      EXPECT_EQ(folder->itemsCount, c.stored + 1) << c.what;
      EXPECT_EQ(marks, QList<bool>{true}) << c.what;
      EXPECT_EQ(changes, 1) << c.what;
    } else {
      EXPECT_TRUE(driver->findByText(kTooFull)) << c.what;
      EXPECT_EQ(folder->itemsCount, c.stored) << c.what;
      EXPECT_TRUE(marks.isEmpty()) << c.what;
      EXPECT_EQ(changes, 0) << c.what;
    }
    // Only the first item gives the collection its cover: a later one leaves the cover it has.
    const QString bookCover = QStringLiteral("http://127.0.0.1:1/cover-%1.jpg").arg(bookId);
    EXPECT_EQ(folder->collectionCover, c.stored == 0 ? bookCover : coverBefore) << c.what;
    // Without this, an empty cover before and after would pass the comparison above.
    EXPECT_FALSE(folder->collectionCover.isEmpty()) << c.what;
  }
}

TEST_F(ChooseListenCollectionTest, AnAnonymousCreateRowReachesTheLoginScreenOnly) {
  becomeUser(kAnonymousUserId);
  collectInto(book(9200), 0);
  // Login is presented once and the host stays on top, so the create screen was not pushed.
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(nav->topViewController(), host);
  EXPECT_FALSE(ZQDBManager::shareDBManager().checkBookIsCollection(9200));
  // An existing collection still takes the item, stored locally.
  collectInto(book(9201), 1);
  EXPECT_TRUE(ZQDBManager::shareDBManager().checkBookIsCollection(9201));
}

TEST_F(ChooseListenCollectionTest, TheCreateScreenResultFilesABookOrAProgrammeWithoutCountingOrNotifying) {
  struct Case {
    const char* what;
    std::shared_ptr<ZQBaseModel> item;
    qint64 id, type;
  };
  // The last number is the type under which the item is stored, 4 for a book and 2 for a
  // programme.
  const Case cases[] = {{"book", book(9300), 9300, 4}, {"programme", programme(9301), 9301, 2}};
  for (const Case& c : cases) {
    collectInto(c.item, 0);
    auto* create = qobject_cast<ZQCreateListenCollectionVC*>(nav->topViewController());
    ASSERT_TRUE(create) << c.what;
    EXPECT_EQ(create->entity(), c.item);
    // Reset after the sheet has closed, so that what follows counts just the create screen's
    // result.
    changes = 0;
    marks.clear();
    // Both rounds expect the new collection under id 603. The one left by the book round goes
    // first, or its item could add to the count of 1 expected for the programme.
    if (const auto earlier = ZQListenCollectionManager::getFolderWithId(603)) {
      ZQListenCollectionManager::deleteListenCollection(*earlier);
    }
    create->createWithName(QStringLiteral("新建%1").arg(c.type));
    // The item is filed some time after the call returns, so the store is polled. The ASSERT also
    // keeps the query below from dereferencing null.
    ASSERT_TRUE(spinUntil([&] {
      return ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(c.id, c.type) != nullptr;
    })) << c.what;
    drainMainQueue();
    EXPECT_EQ(ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(c.id, c.type)->belongListenCollectionId, 603);
    EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(603)->itemsCount, 1) << c.what;
    EXPECT_EQ(marks, QList<bool>{true}) << c.what;
    // Filing through an existing row posts one notification, as the limit test shows. This path
    // posts none, though the mark callback still runs once.
    EXPECT_EQ(changes, 0) << c.what;
    driver->settle();
    EXPECT_EQ(nav->topViewController(), host);
  }
}

}  // namespace
}  // namespace zq::test
