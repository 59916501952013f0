// The User table: full round trip without the token, replace and delete rules, the three
// counters, and the cover refresh after an upgrade.
#include "TablesFixture.h"

#include "models/ZQUser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zq {
namespace {

using test::TablesTest;
using UserTable = TablesTest;

// Fills the user with values that show mistakes on the way to the table and back: apostrophes in
// the text, non-ASCII names, and neighbouring counters with different numbers, such as 3, 4, 5 and
// 6. Tests change single fields of the copy they get.
ZQUser fullUser() {
  ZQUser u;
  u.userId = 42;
  // The token is set so that the test can show it being dropped; with an empty one the check would
  // prove nothing.
  u.token = QStringLiteral("session-secret");
  u.account = QStringLiteral("o'brien@example");
  u.nickname = QStringLiteral("墨鲸's fan");
  u.cover = QStringLiteral("http://img/c.jpg");
  u.backCover = QStringLiteral("http://img/b.jpg");
  u.birthday = QStringLiteral("1990-01-02");
  u.gender = 2;
  u.userState = 0x900;
  u.areaIds = QStringLiteral("1,2");
  u.address = QStringLiteral("某地");
  u.desrc = QStringLiteral("简介");
  u.state = QStringLiteral("0");
  u.point = 7;
  u.purchaseTime = QStringLiteral("2026-01-01");
  u.timeRemaining = 30;
  u.feeType = 3;
  u.mSectionCount = 11;
  u.sectionCount = 12;
  u.grade = 5;
  // The fraction would be lost in an integer column, and 12.75 has an exact binary form.
  u.coin = 12.75;
  u.isV = 1;
  u.receiveLetter = 1;
  u.fansCount = 100;
  u.attentionCount = 200;
  u.collectionCount = 3;
  u.albumCount = 4;
  u.bookCount = 5;
  u.bbCount = 6;
  u.email = QStringLiteral("a@b.c");
  u.ticketBalance = 990;
  return u;
}

TEST_F(UserTable, StoresEveryColumnButKeepsTheTokenOutOfTheFile) {
  ZQUser u = fullUser();
  ASSERT_TRUE(db().modifyUser(u, 1));
  // The column is read through the raw connection, because an empty token from queryUserWithUserId
  // alone would not show what the file holds.
  EXPECT_EQ(raw->value("select u_token from User where u_id = 42").toString(), QString(""));
  EXPECT_EQ(raw->value("select count(*) from User where u_token like '%secret%'").toInt(), 0);

  const auto back = db().queryUserWithUserId(42);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->token.isEmpty());
  EXPECT_EQ(back->account, u.account);
  EXPECT_EQ(back->nickname, u.nickname);
  EXPECT_EQ(back->cover, u.cover);
  EXPECT_EQ(back->backCover, u.backCover);
  EXPECT_EQ(back->birthday, u.birthday);
  EXPECT_EQ(back->gender, 2);
  EXPECT_EQ(back->userState, 0x900);
  EXPECT_EQ(back->areaIds, u.areaIds);
  EXPECT_EQ(back->address, u.address);
  EXPECT_EQ(back->desrc, u.desrc);
  EXPECT_EQ(back->state, u.state);
  EXPECT_EQ(back->point, 7);
  EXPECT_EQ(back->purchaseTime, u.purchaseTime);
  EXPECT_EQ(back->timeRemaining, 30);
  EXPECT_EQ(back->feeType, 3);
  EXPECT_EQ(back->mSectionCount, 11);
  EXPECT_EQ(back->sectionCount, 12);
  EXPECT_EQ(back->grade, 5);
  EXPECT_DOUBLE_EQ(back->coin, 12.75);
  EXPECT_EQ(back->isV, 1);
  EXPECT_EQ(back->receiveLetter, 1);
  EXPECT_EQ(back->fansCount, 100);
  EXPECT_EQ(back->attentionCount, 200);
  EXPECT_EQ(back->collectionCount, 3);
  EXPECT_EQ(back->albumCount, 4);
  EXPECT_EQ(back->bookCount, 5);
  EXPECT_EQ(back->bbCount, 6u);
  EXPECT_EQ(back->email, u.email);
  EXPECT_EQ(back->ticketBalance, 990u);

  // An id without a row gives a null pointer, not a user with default values.
  EXPECT_FALSE(db().queryUserWithUserId(43));
}

TEST_F(UserTable, StoringAgainReplacesTheRowAndResetsNewPoint) {
  // The second argument selects the action: 0 and 1 both store the user, 2 deletes it.
  ASSERT_TRUE(db().modifyUser(fullUser(), 0));
  // The value is set by SQL, since storing a user brings the column back to 0. That reset and the
  // single remaining row show that the second store replaces the row.
  ASSERT_TRUE(raw->exec("update User set u_newPoint = 9 where u_id = 42"));
  ZQUser second = fullUser();
  second.nickname = QStringLiteral("改名");
  ASSERT_TRUE(db().modifyUser(second, 1));
  EXPECT_EQ(raw->value("select count(*) from User").toInt(), 1);
  EXPECT_EQ(raw->value("select u_newPoint from User").toInt(), 0);
  EXPECT_EQ(db().queryUserWithUserId(42)->nickname, QStringLiteral("改名"));

  // The anonymous account has no account or nickname: the NOT NULL columns take "".
  ZQUser anonymous;
  anonymous.userId = ZQUser::kAnonymousUserId;
  EXPECT_TRUE(db().modifyUser(anonymous, 1));

  EXPECT_TRUE(db().modifyUser(second, 2));
  EXPECT_FALSE(db().queryUserWithUserId(42));
  ZQUser unknown;
  unknown.userId = 77;
  // Deleting an id that has no row still counts as success.
  EXPECT_TRUE(db().modifyUser(unknown, 2));
}

TEST_F(UserTable, MineCountsChangeOnlyTheThreeCounters) {
  ASSERT_TRUE(db().modifyUser(fullUser(), 1));
  const auto before = raw->rows("select * from User where u_id = 42").front();
  ZQUser changed = fullUser();
  changed.collectionCount = 30;
  changed.albumCount = 40;
  changed.bookCount = 50;
  // These two fields differ from the stored row as well, so an update that wrote the whole user
  // would be caught by the comparison below.
  changed.nickname = QStringLiteral("不应写入");
  changed.fansCount = 1;
  ASSERT_TRUE(db().updateMineRelativeCount(changed));
  const auto after = raw->rows("select * from User where u_id = 42").front();
  // SQLite lists the columns in the order in which "select *" returns them, so names[i] belongs to
  // before[i] and after[i]. A column added to the table later is compared without changing this
  // test.
  const auto names = raw->rows("select name from pragma_table_info('User')");
  for (size_t i = 0; i < names.size(); ++i) {
    const QString column = names[i].front().toString();
    if (column == "u_collectionCount") EXPECT_EQ(after[i].toInt(), 30);
    else if (column == "u_albumCount") EXPECT_EQ(after[i].toInt(), 40);
    else if (column == "u_bookCount") EXPECT_EQ(after[i].toInt(), 50);
    else EXPECT_EQ(after[i], before[i]) << column.toStdString();
  }
}

TEST_F(UserTable, CoverRefreshTouchesOnlyBookRowsOfTheListedIds) {
  // Every table gets one row that must change and one that must not. In the first three tables the
  // second row has the same id, 57, but type 2; in T_BOOK_LIST it is another book, 58.
  ASSERT_TRUE(raw->exec(
      "insert into Download (d_entityId, d_entityType, d_audioId, d_cover) values (57, 4, 1, 'old'), (57, 2, 1, 'old');"
      "insert into HistoryPlay (h_entityId, h_entityType, h_audioId, h_cover) values (57, 4, 1, 'old'), (57, 2, 1, 'old');"
      "insert into Collection (c_entityId, c_entityType, c_cover) values (57, 4, 'old'), (57, 2, 'old');"
      "insert into T_BOOK_LIST (BL_book_id, BL_cover) values (57, 'old'), (58, 'old');"));
  const auto reply = QJsonDocument::fromJson(R"({"list":[{"id":57,"cover":"http://new/57.jpg"}]})").object();
  ASSERT_TRUE(db().updateOldDownloadAndRecordCover(reply));
  const QString fresh = QStringLiteral("http://new/57.jpg");
  EXPECT_EQ(raw->value("select d_cover from Download where d_entityType = 4").toString(), fresh);
  EXPECT_EQ(raw->value("select h_cover from HistoryPlay where h_entityType = 4").toString(), fresh);
  EXPECT_EQ(raw->value("select c_cover from Collection where c_entityType = 4").toString(), fresh);
  EXPECT_EQ(raw->value("select BL_cover from T_BOOK_LIST where BL_book_id = 57").toString(), fresh);
  // Exactly one old cover must be left, the row of type 2. A count of 0 would mean the refresh
  // ignored the type.
  EXPECT_EQ(raw->value("select count(*) from Download where d_cover = 'old'").toInt(), 1);
  EXPECT_EQ(raw->value("select count(*) from HistoryPlay where h_cover = 'old'").toInt(), 1);
  EXPECT_EQ(raw->value("select count(*) from Collection where c_cover = 'old'").toInt(), 1);
  EXPECT_EQ(raw->value("select BL_cover from T_BOOK_LIST where BL_book_id = 58").toString(), QStringLiteral("old"));

  // An array in place of the object, an empty list and a missing list are all refused with false.
  for (const char* bad : {R"([1,2])", R"({"list":[]})", R"({"other":1})"}) {
    const auto doc = QJsonDocument::fromJson(bad);
    // A document holds either an array or an object, and the method takes a QJsonValue, so the
    // matching kind has to be wrapped.
    const QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    EXPECT_FALSE(db().updateOldDownloadAndRecordCover(value)) << bad;
  }
}

}  // namespace
}  // namespace zq
