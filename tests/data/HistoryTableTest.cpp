// The play history: saves from the playing item with the listening total, the server's
// list with local marks, deletion states, and the clearing of update marks.
#include "TablesFixture.h"

#include "models/ZQBook.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"

namespace zq {
namespace {

using test::TablesTest;

class HistoryTable : public TablesTest {
 protected:
  // The save reaches the book through the album's origin, so the item needs an album even though
  // the test cares only about the book. The numbers differ from field to field, which exposes a
  // value written to the wrong column.
  static ZQPlayItem bookItem(qint64 bookId, double playSeconds = 0) {
    auto b = std::make_shared<ZQBook>();
    b->bId = bookId;
    b->name = QStringLiteral("Book 'one'");
    b->setCover(QStringLiteral("http://img/b.jpg"));
    b->author = QStringLiteral("作者");
    b->announcer = QStringLiteral("主播");
    b->state = 2;
    b->sections = 300;
    ZQPlayItem item;
    auto album = std::make_shared<ZQPlayAlbum>();
    album->origin = b;
    item.setAlbumObject(album);
    item.entityType = 4;
    item.pId = 9001;
    item.section = 12;
    item.currentTime = 61.5;
    item.enterType = 1;
    item.playSeconds = playSeconds;
    return item;
  }
  // A record as the server's list would bring it. The mark becomes updateState, and the time is a
  // small number the test picks to control the order.
  static std::shared_ptr<ZQPlayHistory> serverRecord(qint64 historyId, qint64 entityId, qint64 mark,
                                                     double seconds, double time) {
    auto h = std::make_shared<ZQPlayHistory>();
    h->historyId = historyId;
    h->entityId = entityId;
    h->entityType = 4;
    h->title = QStringLiteral("server");
    h->audioId = 1;
    h->updateState = mark;
    h->playSeconds = seconds;
    h->updateTime = time;
    h->source = 3;
    return h;
  }
  // 0 is a row saved on this device, 1 a row from the server's list, -1 a deleted server row. A
  // missing row also reads as 0, so tests that depend on the row being there count it as well.
  int recordState(qint64 entityId) {
    return raw->value("select h_recordState from HistoryPlay where h_entityId = ?", {entityId}).toInt();
  }
};

TEST_F(HistoryTable, SaveWritesTheItemAndAddsEachPeriodOnce) {
  ASSERT_TRUE(db().saveLastPlayAudio(bookItem(5)));
  auto h = db().queryPlayHistoryDataWithEntityId(5, 4);
  ASSERT_TRUE(h);
  // A locally saved row has no server id yet, and this single-row read reports that as 0.
  EXPECT_EQ(h->historyId, 0);
  EXPECT_EQ(h->title, QStringLiteral("Book 'one'"));
  EXPECT_EQ(h->cover, QStringLiteral("http://img/b.jpg"));
  EXPECT_EQ(h->author, QStringLiteral("作者"));
  EXPECT_EQ(h->announcer, QStringLiteral("主播"));
  EXPECT_EQ(h->entityState, 2);
  EXPECT_EQ(h->audioCount, 300);
  EXPECT_EQ(h->audioId, 9001);
  EXPECT_EQ(h->audioIndex, 12);
  EXPECT_DOUBLE_EQ(h->progress, 61.5);
  EXPECT_EQ(h->enterType, 1);
  // A book is saved with source 1. A programme, further down, brings its own source type.
  EXPECT_EQ(h->source, 1);
  EXPECT_DOUBLE_EQ(h->updateTime, now());
  EXPECT_EQ(h->playSeconds, 0);

  // The item's playSeconds is a period to add, not a total: 0 + 0 + 30 + 0 leaves 30. The later
  // save with 0 must not reset it, and all four saves share one row.
  ASSERT_TRUE(db().saveLastPlayAudio(bookItem(5)));
  ASSERT_TRUE(db().saveLastPlayAudio(bookItem(5, 30)));
  ASSERT_TRUE(db().saveLastPlayAudio(bookItem(5)));
  EXPECT_DOUBLE_EQ(db().queryPlayHistoryDataWithEntityId(5, 4)->playSeconds, 30);
  EXPECT_EQ(raw->value("select count(*) from HistoryPlay").toInt(), 1);

  // A programme item writes its nickname as author and its source type.
  auto p = std::make_shared<ZQProgramme>();
  p->pId = 6;
  p->nickName = QStringLiteral("上传者");
  p->sourceType = 7;
  ZQPlayItem item;
  auto album = std::make_shared<ZQPlayAlbum>();
  album->origin = p;
  item.setAlbumObject(album);
  item.entityType = 2;
  ASSERT_TRUE(db().saveLastPlayAudio(item));
  const auto ph = db().queryPlayHistoryDataWithEntityId(6, 2);
  EXPECT_EQ(ph->author, QStringLiteral("上传者"));
  EXPECT_EQ(ph->source, 7);

  // The album still holds a valid programme, so it is the type 13 alone that makes the save fail.
  item.entityType = 13;
  EXPECT_FALSE(db().saveLastPlayAudio(item));
}

TEST_F(HistoryTable, ServerListReplacesSyncedRowsAndKeepsLocalMarks) {
  ASSERT_TRUE(db().saveLastPlayAudio(bookItem(1)));  // state 0, stays
  // Entity 2 arrives marked and with 40 seconds, the values the next list must not overwrite.
  // Entity 3 is there to be missing from that list.
  ASSERT_TRUE(db().savePlayHistorys({serverRecord(501, 2, 1, 40, 100), serverRecord(502, 3, 0, 5, 90)}));
  EXPECT_EQ(recordState(2), 1);
  EXPECT_EQ(raw->value("select h_id from HistoryPlay where h_entityId = 2").toInt(), 501);

  // The next list brings entity 2 without a mark and other seconds: the local mark and
  // total survive, everything else is the record's.
  ASSERT_TRUE(db().savePlayHistorys({serverRecord(601, 2, 0, 7, 200)}));
  const auto rows = raw->rows("select h_id, h_updateState, h_playSeconds, h_updateTime from HistoryPlay "
                              "where h_entityId = 2");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].toInt(), 601);
  EXPECT_EQ(rows[0][1].toInt(), 1);
  EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 40);
  EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 200);
  // Entity 3 came from the server and is not in the new list, so its row goes. Entity 1 is not in
  // the list either but is a local row, and it stays.
  EXPECT_EQ(raw->value("select count(*) from HistoryPlay where h_entityId = 3").toInt(), 0);
  EXPECT_EQ(recordState(1), 0);

  // An empty list drops the synced rows and keeps the local one.
  ASSERT_TRUE(db().savePlayHistorys({}));
  EXPECT_EQ(raw->value("select count(*) from HistoryPlay").toInt(), 1);

  // A local row of an entity in the list becomes the server's row.
  ASSERT_TRUE(db().savePlayHistorys({serverRecord(701, 1, 0, 0, 300)}));
  EXPECT_EQ(recordState(1), 1);
}

// Before a new list replaces the synced rows, their marks and totals are carried over for at most
// fifty marked rows, the newest by update time.
TEST_F(HistoryTable, OnlyTheNewestFiftyMarkedRowsAreMatched) {
  QList<std::shared_ptr<ZQPlayHistory>> list;
  for (int i = 1; i <= 51; ++i) list.append(serverRecord(i, i, 1, 10, i));  // entity 1 is the oldest
  ASSERT_TRUE(db().savePlayHistorys(list));
  // Both records come unmarked with 3 seconds. Entity 1 is the 51st by age, so it is not matched
  // and takes the record's values; entity 51 is the newest and keeps its mark.
  ASSERT_TRUE(db().savePlayHistorys({serverRecord(900, 1, 0, 3, 1), serverRecord(901, 51, 0, 3, 51)}));
  EXPECT_EQ(raw->value("select h_updateState from HistoryPlay where h_entityId = 1").toInt(), 0);
  EXPECT_DOUBLE_EQ(raw->value("select h_playSeconds from HistoryPlay where h_entityId = 1").toDouble(), 3);
  EXPECT_EQ(raw->value("select h_updateState from HistoryPlay where h_entityId = 51").toInt(), 1);
}

// Deleting depends on where the row came from: a server row is kept in state -1, while a local row
// is removed at once.
TEST_F(HistoryTable, DeletionStatesAndReadsThatHideThem) {
  ASSERT_TRUE(db().savePlayHistorys({serverRecord(501, 2, 0, 40, 100)}));
  ASSERT_TRUE(db().saveLastPlayAudio(bookItem(1)));
  clock->advance(5000);
  ASSERT_TRUE(db().deleteHistoryWithEntityId(2, 4));
  EXPECT_EQ(recordState(2), -1);
  // The deletion time replaces the record's own 100.
  EXPECT_DOUBLE_EQ(raw->value("select h_updateTime from HistoryPlay where h_entityId = 2").toDouble(), now());
  ASSERT_TRUE(db().deleteHistoryWithEntityId(1, 4));
  EXPECT_EQ(raw->value("select count(*) from HistoryPlay where h_entityId = 1").toInt(), 0);
  // Deleting an entity that has no row still reports success.
  EXPECT_TRUE(db().deleteHistoryWithEntityId(99, 4));

  // The one row left is in state -1, so the last, single and list reads must all come back empty.
  // Asking for the state by its number is how the row is still found, with its server id 501.
  EXPECT_FALSE(db().queryLastPlayHistoryData());
  EXPECT_FALSE(db().queryPlayHistoryDataWithEntityId(2, 4));
  EXPECT_TRUE(db().queryUserPlayHistorysWithRecordCount(3).isEmpty());
  const auto deleted = db().queryUserPlayHistorysWithRecordState(-1);
  ASSERT_EQ(deleted.size(), 1);
  EXPECT_EQ(deleted.front()->historyId, 501);

  // Playing it again starts a new local row whose total is the item's seconds.
  ASSERT_TRUE(db().saveLastPlayAudio(bookItem(2, 12)));
  EXPECT_EQ(recordState(2), 0);
  EXPECT_DOUBLE_EQ(db().queryPlayHistoryDataWithEntityId(2, 4)->playSeconds, 12);

  // The table ends up empty although just state 0 is cleared, which shows that the new local row
  // took the deleted row's place instead of standing beside it.
  ASSERT_TRUE(db().batchDeleteHistoryWithRecordState(0));
  EXPECT_EQ(raw->value("select count(*) from HistoryPlay").toInt(), 0);
}

TEST_F(HistoryTable, NewestFirstWithLimits) {
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(db().saveLastPlayAudio(bookItem(i)));
    // Each save is stamped with the clock, so the step is what makes entity 4 the newest and gives
    // the limit of three the order 4, 3, 2.
    clock->advance(1000);
  }
  const auto three = db().queryUserPlayHistorysWithRecordCount(3);
  ASSERT_EQ(three.size(), 3);
  EXPECT_EQ(three[0]->entityId, 4);
  EXPECT_EQ(three[2]->entityId, 2);
  // These rows are local too, but the list read gives them an id above 0, unlike the single-row
  // read in the first test.
  EXPECT_GT(three[0]->historyId, 0);
  // A limit of 0 means no rows, not an unlimited read.
  EXPECT_TRUE(db().queryUserPlayHistorysWithRecordCount(0).isEmpty());
  EXPECT_EQ(db().queryLastPlayHistoryData()->entityId, 4);

  // The items were saved with enter type 1, so reading 0 back proves the update.
  ASSERT_TRUE(db().updateHistoryEnterType(0, 4, 4));
  EXPECT_EQ(db().queryLastPlayHistoryData()->enterType, 0);
  ASSERT_TRUE(db().deleteAlLocallHistoryData());
  EXPECT_FALSE(db().queryLastPlayHistoryData());
}

// Clearing a mark takes three steps: the history row, the Collection row, and the count of the
// listen collection that row belongs to.
TEST_F(HistoryTable, ClearingMarksLowersTheListenCollectionCount) {
  ASSERT_TRUE(db().savePlayHistorys({serverRecord(1, 5, 1, 0, 1), serverRecord(2, 6, 1, 0, 1),
                                     serverRecord(3, 7, 1, 0, 1)}));
  // Entity 5 sits in listen collection 3 with a count of 2, entity 6 in listen collection 4 whose
  // count is already 0, and entity 7 in none.
  ASSERT_TRUE(raw->exec("insert into listenCollection (lc_id, lc_updateCount) values (3, 2), (4, 0);"
                        "insert into Collection (c_entityId, c_entityType, c_updateState, c_listenCollect_id) "
                        "values (5, 4, 1, 3), (6, 4, 1, 4), (7, 4, 1, 0)"));
  struct Case {
    qint64 entity, listenCollection, countAfter;
  };
  // Run in order: entity 5 lowers the count from 2 to 1; entity 6 leaves 0 at 0 instead of going
  // to -1; entity 7 has no listen collection, so the count of 3 is read again to show it is still
  // 1.
  for (const Case& c : {Case{5, 3, 1}, Case{6, 4, 0}, Case{7, 3, 1}}) {
    db().refreshBookUpdateStateWithEntityId(c.entity, 4);
    EXPECT_EQ(raw->value("select h_updateState from HistoryPlay where h_entityId = ?", {c.entity}).toInt(), 0);
    EXPECT_EQ(raw->value("select c_updateState from Collection where c_entityId = ?", {c.entity}).toInt(), 0);
    EXPECT_EQ(raw->value("select lc_updateCount from listenCollection where lc_id = ?", {c.listenCollection}).toInt(),
              c.countAfter) << c.entity;
  }
  // Without a Collection row only the history mark is cleared.
  ASSERT_TRUE(raw->exec("update HistoryPlay set h_updateState = 1 where h_entityId = 5; delete from Collection"));
  // The Collection row is the link to the listen collection, so without it the count stays at 1
  // even though the mark was set again.
  db().refreshBookUpdateStateWithEntityId(5, 4);
  EXPECT_EQ(raw->value("select h_updateState from HistoryPlay where h_entityId = 5").toInt(), 0);
  EXPECT_EQ(raw->value("select lc_updateCount from listenCollection where lc_id = 3").toInt(), 1);
}

TEST_F(HistoryTable, AudioIsLocalOnlyWhenItsDownloadFinished) {
  ASSERT_TRUE(raw->exec("insert into Download (d_entityId, d_entityType, d_audioId, d_downloadState) values "
                        "(5, 4, 1, 4), (5, 4, 2, 2)"));
  // The row must match on entity, type and audio and be in state 4. Audio 2 fails on its state;
  // the last check fails on the type alone.
  EXPECT_TRUE(db().checkAudioIsLocal(5, 4, 1));
  EXPECT_FALSE(db().checkAudioIsLocal(5, 4, 2));
  EXPECT_FALSE(db().checkAudioIsLocal(5, 2, 1));
}

}  // namespace
}  // namespace zq
