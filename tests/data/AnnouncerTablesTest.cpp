// Listen-bar announcer and programme lists, announcer details and follow states.
#include "TablesFixture.h"

#include "models/ZQAnnouncer.h"
#include "models/ZQProgramme.h"

namespace zq {
namespace {

using test::TablesTest;

// Saves announcer and programme lists through db() and reads them back, to pin down their order,
// their limit per type and whom they belong to. The static builders make lists with predictable
// ids. A test saves them, then compares reads with literal values or looks at the stored rows
// through raw. Announcer lists and follow states go by the signed-in user, while programme lists
// are shared, so the place of a signIn between a save and a read matters. The tests start as user
// 1001.
class AnnouncerTables : public TablesTest {
 protected:
  // Ids run upward from firstId without gaps: announcers(3, 2, 10) gives 10, 11 and 12. The
  // apostrophe in the nickname would end a string literal early if a statement were built by
  // pasting the text in.
  static ZQList<ZQAnnouncer> announcers(qint64 count, qint64 type, qint64 firstId = 1) {
    ZQList<ZQAnnouncer> out;
    for (qint64 i = 0; i < count; ++i) {
      auto a = std::make_shared<ZQAnnouncer>();
      a->aId = firstId + i;
      a->nickName = QStringLiteral("D'Artagnan %1").arg(a->aId);
      a->cover = QStringLiteral("http://img/a%1.jpg").arg(a->aId);
      a->desc = QStringLiteral("简介");
      a->sign = QStringLiteral("签名");
      a->aType = type;
      a->flag = 4;
      a->recentProgramme = QStringLiteral("最新节目");
      out.append(a);
    }
    return out;
  }
  // A count of 8 gives ids 49 down to 42, so a read cut to six ends at 44.
  static ZQList<ZQProgramme> programmes(qint64 count, qint64 type) {
    ZQList<ZQProgramme> out;
    for (qint64 i = 1; i <= count; ++i) {
      auto p = std::make_shared<ZQProgramme>();
      p->pId = 50 - i;  // ids descending, so the order read is the order saved, not the id order
      p->name = QStringLiteral("Prog '%1'").arg(i);
      p->pType = type;
      p->updateTime = 1.5e12;
      p->nickName = QStringLiteral("上传者");
      p->sections = i;
      p->sourceType = 2;
      p->pFlag = 1;
      out.append(p);
    }
    return out;
  }
  // Keeps the list order, so one comparison covers both which announcers came back and in what
  // sequence.
  static QList<qint64> idsOf(const ZQList<ZQAnnouncer>& list) {
    QList<qint64> out;
    for (const auto& a : list) out.append(a->aId);
    return out;
  }
};

TEST_F(AnnouncerTables, AnnouncerListsReadBackInOrderWithTheirLimits) {
  ASSERT_TRUE(db().saveAnnouncerIntoDB(announcers(3, 2, 10), 2));
  EXPECT_EQ(idsOf(db().queryAllAnnouncersWithType(2)), (QList<qint64>{10, 11, 12}));
  const auto a = db().queryAllAnnouncersWithType(2).front();
  EXPECT_EQ(a->nickName, QStringLiteral("D'Artagnan 10"));
  EXPECT_EQ(a->cover, QStringLiteral("http://img/a10.jpg"));
  EXPECT_EQ(a->desc, QStringLiteral("简介"));
  EXPECT_EQ(a->aType, 2);
  EXPECT_EQ(a->flag, 4);
  EXPECT_EQ(a->recentProgramme, QStringLiteral("最新节目"));

  struct Case {
    qint64 type, saved, read;
  };
  // The limit depends on the type and is applied on reading: of 12 saved rows of type 2, 8 are
  // read, yet all 12 are in the table. That count also shows a save replacing the former list, as
  // the three rows saved above would otherwise make it 15.
  for (const Case& c : {Case{2, 12, 8}, Case{1, 20, 18}}) {
    ASSERT_TRUE(db().saveAnnouncerIntoDB(announcers(c.saved, c.type, 100), c.type));
    const auto list = db().queryAllAnnouncersWithType(c.type);
    EXPECT_EQ(list.size(), c.read) << c.type;
    EXPECT_EQ(list.front()->aId, 100);
    EXPECT_EQ(raw->value("select count(*) from Announcers where a_type = ?", {c.type}).toInt(), c.saved);
  }
  // An empty list is refused and leaves the previous one readable.
  EXPECT_FALSE(db().saveAnnouncerIntoDB({}, 2));
  // Both cases used ids from 100, so this shows as well that saving type 1 left the rows of type 2
  // with the same ids in place.
  EXPECT_EQ(db().queryAllAnnouncersWithType(2).size(), 8);
}

TEST_F(AnnouncerTables, AnnouncerListsBelongToTheActiveUserButShareTheKey) {
  ASSERT_TRUE(db().saveAnnouncerIntoDB(announcers(3, 2, 1), 2));
  signIn(2002);
  EXPECT_TRUE(db().queryAllAnnouncersWithType(2).isEmpty());
  ASSERT_TRUE(db().saveAnnouncerIntoDB(announcers(2, 2, 2), 2));  // takes over 2 and 3
  signIn(1001);
  // User 2002 saved ids 2 and 3 under the same type, which replaced those rows, owner included; 1
  // is what remains for 1001.
  EXPECT_EQ(idsOf(db().queryAllAnnouncersWithType(2)), (QList<qint64>{1}));

  // Deletes for the active user alone: the two rows of 2002 have the same type and must survive.
  ASSERT_TRUE(db().deleteAllAnnouncersInListenBarWithType(2));
  EXPECT_TRUE(db().queryAllAnnouncersWithType(2).isEmpty());
  signIn(2002);
  EXPECT_EQ(db().queryAllAnnouncersWithType(2).size(), 2);
}

TEST_F(AnnouncerTables, FollowStateUpdatesOfListenBarRows) {
  ASSERT_TRUE(db().saveAnnouncerIntoDB(announcers(2, 1, 1), 1));
  ASSERT_TRUE(db().saveAnnouncerIntoDB(announcers(2, 2, 1), 2));
  // With three arguments the second is the type: announcer 1 is in both lists, and its type 1 row
  // stays at 0.
  db().updateListenBarAnnouncerFollowStateWithAnnouncerId(1, 2, 1);
  EXPECT_EQ(db().queryAllAnnouncersWithType(2).front()->isFollow, 1);
  EXPECT_EQ(db().queryAllAnnouncersWithType(1).front()->isFollow, 0);
  // Without a type the second argument is the state, and announcer 2 changes in both lists.
  db().updateListenBarAnnouncerFollowStateWithAnnouncerId(2, 1);
  for (qint64 type : {1, 2}) EXPECT_EQ(db().queryAllAnnouncersWithType(type).back()->isFollow, 1) << type;
}

TEST_F(AnnouncerTables, ProgrammeListsAreSharedAndLimited) {
  ASSERT_TRUE(db().saveProgrammeIntoDB(programmes(8, 1), 1));
  ASSERT_TRUE(db().saveProgrammeIntoDB(programmes(12, 3), 3));
  const auto first = db().queryAllProgrammesWithType(1);
  ASSERT_EQ(first.size(), 6);
  EXPECT_EQ(first.front()->pId, 49);
  EXPECT_EQ(first.back()->pId, 44);
  EXPECT_EQ(first.front()->name, QStringLiteral("Prog '1'"));
  EXPECT_EQ(first.front()->nickName, QStringLiteral("上传者"));
  EXPECT_DOUBLE_EQ(first.front()->updateTime, 1.5e12);
  // The builder leaves insertDBTime unset; the save stamps it.
  EXPECT_DOUBLE_EQ(first.front()->insertDBTime, now());
  EXPECT_EQ(first.front()->pFlag, 1);
  EXPECT_EQ(first.front()->sourceType, 2);
  EXPECT_EQ(db().queryAllProgrammesWithType(3).size(), 10);

  signIn(2002);
  EXPECT_EQ(db().queryAllProgrammesWithType(1).size(), 6);
  EXPECT_FALSE(db().saveProgrammeIntoDB({}, 1));
  EXPECT_EQ(db().queryAllProgrammesWithType(1).size(), 6);
  ASSERT_TRUE(db().saveProgrammeIntoDB(programmes(2, 1), 1));
  // Two and not six: a new list replaces the shared one, even when another user saved that.
  EXPECT_EQ(db().queryAllProgrammesWithType(1).size(), 2);
  ASSERT_TRUE(db().deleteAllProgrammesInListenBarWithType(1));
  EXPECT_TRUE(db().queryAllProgrammesWithType(1).isEmpty());
  EXPECT_EQ(db().queryAllProgrammesWithType(3).size(), 10);
}

TEST_F(AnnouncerTables, DetailsReadByIdsWithTheActiveUsersFollowState) {
  auto list = announcers(3, 0, 3);  // 3, 4, 5
  list[0]->isFollow = 1;
  db().insertAnnouncersDetailWith({list[0], list[2]});
  // Ids may be numbers or numeric text. The unknown 7 and the non-numeric "x" are passed over
  // without failing the rest.
  const auto found = db().queryAnnouncersDetailWithIds({7, QStringLiteral("3"), 5, QStringLiteral("x")});
  ASSERT_TRUE(found);
  EXPECT_EQ(idsOf(*found), (QList<qint64>{3, 5}));
  EXPECT_EQ(found->at(0)->isFollow, 1);
  EXPECT_EQ(found->at(1)->isFollow, 0);
  EXPECT_EQ(found->at(0)->nickName, QStringLiteral("D'Artagnan 3"));
  EXPECT_EQ(found->at(0)->sign, QStringLiteral("签名"));
  EXPECT_EQ(found->at(0)->flag, 4);
  EXPECT_EQ(raw->value("select fo_isFollow from Follow where fo_announcerId = 5").toInt(), 0);

  signIn(2002);
  EXPECT_EQ(db().queryAnnouncersDetailWithIds({3})->front()->isFollow, 0);
  // list[0] still carries isFollow = 1 from above, so in the second call it is the flag that
  // decides, not the announcer's field.
  ASSERT_TRUE(db().updateAnnouncer(*list[0], true));
  EXPECT_EQ(db().queryAnnouncersDetailWithIds({3})->front()->isFollow, 1);
  ASSERT_TRUE(db().updateAnnouncer(*list[0], false));
  // Unfollowing leaves no row for this user, rather than one holding 0.
  EXPECT_EQ(raw->value("select count(*) from Follow where fo_userId = 2002").toInt(), 0);
  EXPECT_EQ(db().queryAnnouncersDetailWithIds({3})->front()->isFollow, 0);

  // When nothing matches there is no list at all, not an empty one, so a caller must test the
  // result before using it.
  EXPECT_FALSE(db().queryAnnouncersDetailWithIds({}));
  EXPECT_FALSE(db().queryAnnouncersDetailWithIds({99}));
  EXPECT_TRUE(db().insertAnnouncerDetailWith(*list[1]));
}

}  // namespace
}  // namespace zq
