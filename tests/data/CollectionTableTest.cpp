// The collection table: pending saves, the server's items with surviving marks and the
// recount of listen collections, removal states and what each read hides.
#include "TablesFixture.h"

#include "models/ZQCollection.h"

namespace zq {
namespace {

using test::TablesTest;

// Follows collection rows through their record states: saveCollections stores server items as 1,
// saveCollection stores a local, pending one as 0, and removing a server item leaves it as -1. A
// second field, the update mark, is 1 for items counted in their listen collection and 2 for
// hidden ones. item() builds the entries, db() saves, removes and reads them, and raw shows
// columns that the reads don't return. Saves and removals may stamp the current time, so tests
// move the clock between steps.
class CollectionTable : public TablesTest {
 protected:
  // The id 7000 + entityId lets a test tell the server's id from one made by a save: entity 5
  // arrives as 7005.
  static std::shared_ptr<ZQCollection> item(qint64 entityId, qint64 type = 4, qint64 mark = 0,
                                            qint64 folder = 0, double time = 0) {
    auto c = std::make_shared<ZQCollection>();
    c->collectId = 7000 + entityId;
    c->entityId = entityId;
    c->entityType = type;
    // Title and description travel joined in one string; reading splits them into entityTitle and
    // entityDesc.
    c->title = ZQCollection::unionTitleWithEntityTitle(QStringLiteral("Title 'q'"), QStringLiteral("描述"));
    c->cover = QStringLiteral("http://img/%1.jpg").arg(entityId);
    c->hot = 99;
    c->entityState = 2;
    c->announcer = QStringLiteral("主播");
    c->author = QStringLiteral("作者");
    c->audioCount = 12;
    c->commentCount = 4;
    c->updateState = mark;
    c->source = 3;
    c->belongListenCollectionId = folder;
    c->c_version = QStringLiteral("v2");
    c->payType = 1;
    c->strategy = 8;
    c->updateTime = time;
    return c;
  }
  // A pending row gives 0, but toInt() also turns an empty value into 0, so tests for a vanished
  // row count rows instead.
  int recordState(qint64 entityId) {
    return raw->value("select c_recordState from Collection where c_entityId = ?", {entityId}).toInt();
  }
};

TEST_F(CollectionTable, PendingSaveRoundTripsWithANewId) {
  ASSERT_TRUE(db().saveCollections({item(5, 4, 0, 0, 100)}));
  EXPECT_EQ(raw->value("select c_id from Collection").toInt(), 7005);
  clock->advance(1000);
  // The same entity saved as pending takes the place of the server's row: one row remains, with a
  // new id and state 0.
  ASSERT_TRUE(db().saveCollection(*item(5)));
  EXPECT_EQ(raw->value("select count(*) from Collection").toInt(), 1);
  const auto c = db().queryCollectionDataWithEntityId(5, 4);
  ASSERT_TRUE(c);
  EXPECT_NE(c->collectId, 7005);
  EXPECT_EQ(c->stateType, 0);
  // The item carried time 0, so the time read here was set by the save.
  EXPECT_DOUBLE_EQ(c->updateTime, now());
  EXPECT_EQ(c->entityTitle, QStringLiteral("Title 'q'"));
  EXPECT_EQ(c->entityDesc, QStringLiteral("描述"));
  EXPECT_EQ(c->cover, QStringLiteral("http://img/5.jpg"));
  EXPECT_EQ(c->hot, 99);
  EXPECT_EQ(c->entityState, 2);
  EXPECT_EQ(c->announcer, QStringLiteral("主播"));
  EXPECT_EQ(c->author, QStringLiteral("作者"));
  EXPECT_EQ(c->audioCount, 12);
  EXPECT_EQ(c->source, 3);
  EXPECT_EQ(c->c_version, QStringLiteral("v2"));
  EXPECT_EQ(c->payType, 1);
  EXPECT_EQ(c->strategy, 8);
  // A pending save keeps the comment count of 4, whereas saveCollections stores 0 for it.
  EXPECT_EQ(raw->value("select c_countComment from Collection").toInt(), 4);

  // The new state comes first, then the entity id and type.
  ASSERT_TRUE(db().updateCollectionToRecordState(1, 5, 4));
  EXPECT_EQ(recordState(5), 1);
}

TEST_F(CollectionTable, ServerItemsKeepLocalMarksAndRecountTheirFolders) {
  ASSERT_TRUE(raw->exec("insert into listenCollection (lc_id, lc_updateCount) values (3, 0), (4, 9)"));
  ASSERT_TRUE(db().saveCollections({item(1, 4, 1, 3, 10), item(2, 4, 1, 3, 20), item(3, 4, 0, 4, 30)}));
  // Items 1 and 2 are marked and belong to folder 3, which makes 2.
  EXPECT_EQ(raw->value("select lc_updateCount from listenCollection where lc_id = 3").toInt(), 2);
  // Folder 4 had no incoming marked item: not recounted.
  EXPECT_EQ(raw->value("select lc_updateCount from listenCollection where lc_id = 4").toInt(), 9);
  EXPECT_EQ(raw->value("select c_countComment from Collection where c_entityId = 1").toInt(), 0);

  // Entity 1 comes back unmarked but keeps its local mark; a removed marked row still counts.
  ASSERT_TRUE(db().deleteCollectWithEntityId(2, 4));
  ASSERT_EQ(recordState(2), -1);
  ASSERT_TRUE(db().saveCollections({item(1, 4, 0, 3, 40), item(6, 4, 1, 3, 50)}));
  EXPECT_EQ(raw->value("select c_updateState from Collection where c_entityId = 1").toInt(), 1);
  // Three marks in folder 3: entity 1 with its kept mark, entity 2 although removed, and the new
  // entity 6.
  EXPECT_EQ(raw->value("select lc_updateCount from listenCollection where lc_id = 3").toInt(), 3);

  // An empty list is a success here, unlike in the announcer and programme saves, which refuse
  // one.
  EXPECT_TRUE(db().saveCollections({}));
}

TEST_F(CollectionTable, RemovalDependsOnTheRecordState) {
  ASSERT_TRUE(db().saveCollections({item(1)}));  // state 1
  ASSERT_TRUE(db().saveCollection(*item(2)));    // state 0
  // Moves the clock so that the time stamped by the removal differs from the saved one.
  clock->advance(2000);
  ASSERT_TRUE(db().deleteCollectWithEntityId(1, 4));
  EXPECT_EQ(recordState(1), -1);
  EXPECT_DOUBLE_EQ(raw->value("select c_updateTime from Collection where c_entityId = 1").toDouble(), now());
  // A pending row is deleted at once and never passes through -1.
  ASSERT_TRUE(db().deleteCollectWithEntityId(2, 4));
  EXPECT_EQ(raw->value("select count(*) from Collection where c_entityId = 2").toInt(), 0);
  ASSERT_TRUE(db().deleteCollectWithEntityId(1, 4));  // -1 → gone
  EXPECT_EQ(raw->value("select count(*) from Collection").toInt(), 0);
  // Removing what isn't there succeeds too.
  EXPECT_TRUE(db().deleteCollectWithEntityId(99, 4));

  ASSERT_TRUE(db().saveCollections({item(3), item(4)}));
  ASSERT_TRUE(db().deleteCollectWithEntityId(3, 4));
  // Clears the rows in the given state; entity 4, in state 1, stays for the next step.
  ASSERT_TRUE(db().batchDeleteCollectWithRecordState(-1));
  EXPECT_FALSE(db().queryCollectionDataWithEntityId(3, 4));
  // Deletes a state 1 row in one step, where deleteCollectWithEntityId would first turn it into
  // -1.
  ASSERT_TRUE(db().deleteRecordDeleteCollectWithEntityId(4, 4));
  EXPECT_FALSE(db().queryCollectionDataWithEntityId(4, 4));
}

TEST_F(CollectionTable, ReadsHideRemovedAndHiddenRows) {
  ASSERT_TRUE(db().saveCollections({item(1, 4, 0, 0, 10), item(2, 4, 2, 0, 20), item(3, 4, 0, 0, 30),
                                    item(4, 2, 0, 0, 40)}));
  ASSERT_TRUE(db().deleteCollectWithEntityId(3, 4));
  // The removal stamped row 3 with the current time; this puts it back between 2 and 4.
  ASSERT_TRUE(raw->exec("update Collection set c_updateTime = 30 where c_entityId = 3"));
  ASSERT_TRUE(db().saveCollection(*item(5)));  // pending, newest

  QList<qint64> listed;
  for (const auto& c : db().queryUserCollections()) listed.append(c->entityId);
  // Newest first: 5 was stamped on saving, 4 has time 40 and 1 has 10. Hidden 2 and removed 3 are
  // left out.
  EXPECT_EQ(listed, (QList<qint64>{5, 4, 1}));
  EXPECT_EQ(db().queryUserCollectionsWithRecordState(1).size(), 2);  // 4 and 1; 2 is hidden
  EXPECT_EQ(db().queryUserCollectionsWithRecordState(-1).size(), 1);

  EXPECT_TRUE(db().checkBookIsCollection(1));
  EXPECT_FALSE(db().checkBookIsCollection(2));  // mark 2
  EXPECT_FALSE(db().checkBookIsCollection(3));  // removed
  EXPECT_FALSE(db().checkBookIsCollection(4));  // a programme
  EXPECT_TRUE(db().checkBookIsCollection(5));   // pending
  // A lookup by entity hides nothing: it finds both the row with mark 2 and the removed one, so
  // callers must look at the state themselves.
  ASSERT_TRUE(db().queryCollectionDataWithEntityId(2, 4));
  EXPECT_EQ(db().queryCollectionDataWithEntityId(3, 4)->stateType, -1);
  EXPECT_EQ(db().queryUserCollectionWithoutDeleteWithCollectionID(7001).size(), 1);
}

TEST_F(CollectionTable, ListLimitOfTwoThousandButNotForMarks) {
  QList<std::shared_ptr<ZQCollection>> many;
  // Time rises with the id, so the newest entry is 2005 and a newest-first list must start with
  // it.
  for (int i = 1; i <= 2005; ++i) many.append(item(i, 4, 1, 0, i));
  ASSERT_TRUE(db().saveCollections(many));
  EXPECT_EQ(db().queryUserCollections().size(), 2000);
  EXPECT_EQ(db().queryUserCollections().front()->entityId, 2005);
  // Reading by mark has no such cut: all 2005 rows come back, five more than the list shows.
  EXPECT_EQ(db().queryUserCollectionWithUpdateState(1).size(), 2005);
}

}  // namespace
}  // namespace zq
