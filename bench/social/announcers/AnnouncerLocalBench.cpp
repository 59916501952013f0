// Two local paths of the announcers against their bare floors on the same database file:
// - the local work of one accepted follow (ZQFollowManager::saveAcceptedFollow: the user's
//   row saved with its new follow count, the Follow row written, the announcer's rows of the
//   stored lists marked), follows and unfollows in turn, against the same statements run
//   bare through sqlite3 on one connection with the same journal settings;
// - a fresh stored answer of 18 rows (the recommended-announcer load with allowCache, a
//   fresh date and 18 stored rows of kind 1, answered inside the call), against the same
//   select run bare, reading the same columns by position into the same records.
// The stored lists hold 18 rows of kind 1 and 8 of kinds 2 to 4 for each of 4 users.
// Prints each pair's ratio: the median of the repetitions and their range. On a busy machine
// --benchmark_enable_random_interleaving=true interleaves the repetitions of both sides, so
// that a change of load between them does not pass for a difference.
#include "data/ZQDBManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "social/ZQDataManagerAnnouncer.h"
#include "social/ZQFollowManager.h"
#include "support/ScratchDatabase.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kRepetitions = 10;
constexpr qint64 kUser = 3001;
constexpr qint64 kFollowed = 4005;  // stored in the four lists of the user
constexpr int kUsers = 4;

// The statements of the app, word for word.
constexpr const char* kUserRow =
    "insert or replace into User (u_id, u_token, u_account, u_nickName, u_cover, u_backCover, "
    "u_birthday, u_gender, u_userState, u_areaIds, u_address, u_des, u_state, u_point, "
    "u_purchaseTime, u_remainDay, u_feeType, u_downloadCount, u_remainCount, u_grade, u_coin, "
    "u_isV, u_receiveLetter, u_fans, u_follows, u_collectionCount, u_albumCount, u_bookCount, "
    "u_bbCount, u_email, u_tickets) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kFollowRow = "insert or replace into Follow (fo_announcerId, fo_isFollow, fo_userId) values (?, 1, ?)";
constexpr const char* kUnfollowRow = "delete from Follow where fo_announcerId = ? and fo_userId = ?";
constexpr const char* kListRows = "update Announcers set a_isFollow = ? where a_id = ?";
constexpr const char* kStoredRead =
    "select a_id, a_name, a_cover, a_description, a_type, a_isFollow, a_flag, a_recentUpdate "
    "from Announcers where a_type = ? and a_userId = ? order by a_insertDBTime asc, rowid asc limit ?";

struct Fixture {
  std::unique_ptr<zq::bench::ScratchDatabase> database;
  std::shared_ptr<zq::ZQUser> user;
};

std::shared_ptr<zq::ZQUser> makeUser() {
  auto u = std::make_shared<zq::ZQUser>();
  u->userId = kUser;
  u->account = QStringLiteral("reader@example.com");
  u->nickname = QStringLiteral("听书人");
  u->cover = QStringLiteral("http://127.0.0.1/u/3001.jpg");
  u->state = QStringLiteral("1");
  u->attentionCount = 40;
  u->fansCount = 12;
  return u;
}

bool fill(sqlite3* db) {
  sqlite3_stmt* row = nullptr;
  sqlite3_prepare_v2(db,
                     "insert or replace into Announcers (a_id, a_name, a_cover, a_description, a_userId, a_type, "
                     "a_insertDBTime, a_sign, a_isFollow, a_flag, a_recentUpdate) "
                     "values (?, ?, ?, ?, ?, ?, ?, '', 0, 8, ?)",
                     -1, &row, nullptr);
  bool ok = row != nullptr;
  double time = 1.7e9;
  for (int u = 0; ok && u < kUsers; ++u) {
    for (int kind = 1; ok && kind <= 4; ++kind) {
      const int count = kind == 1 ? 18 : 8;
      for (int i = 0; ok && i < count; ++i) {
        // Ids differ by user (the key is id and kind); the followed one heads every list
        // of the first user.
        const qint64 id = i == 0 ? kFollowed : 5000 + u * 100 + i;
        if (i == 0 && u > 0) continue;
        const QByteArray name = QStringLiteral("主播%1").arg(id).toUtf8();
        const QByteArray cover = QStringLiteral("http://127.0.0.1/a/%1.jpg").arg(id).toUtf8();
        const QByteArray desc = QStringLiteral("喜欢读书，也喜欢把书读给你听").toUtf8();
        const QByteArray recent = QStringLiteral("雨夜归人").toUtf8();
        sqlite3_bind_int64(row, 1, id);
        sqlite3_bind_text(row, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 3, cover.constData(), int(cover.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 4, desc.constData(), int(desc.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(row, 5, kUser + u);
        sqlite3_bind_int64(row, 6, kind);
        sqlite3_bind_double(row, 7, time += 0.001);
        sqlite3_bind_text(row, 8, recent.constData(), int(recent.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(row) == SQLITE_DONE;
        sqlite3_reset(row);
      }
    }
  }
  sqlite3_finalize(row);
  return ok;
}

const Fixture* fixture() {
  static std::unique_ptr<Fixture> f;
  static bool tried = false;
  if (tried) return f.get();
  tried = true;
  auto made = std::make_unique<Fixture>();
  made->database = zq::bench::makeScratchDatabase(fill);
  if (!made->database) return nullptr;
  made->user = makeUser();
  auto user = made->user;
  zq::ZQDBManager::shareDBManager().setActiveUserProvider([user] { return user; });
  f = std::move(made);
  return f.get();
}

void appAcceptedFollow(benchmark::State& state) {
  const Fixture* f = fixture();
  if (!f) {
    state.SkipWithError("fixture failed");
    return;
  }
  zq::ZQAnnouncer announcer;
  announcer.aId = kFollowed;
  bool cancel = false;
  for (auto _ : state) {
    zq::ZQFollowManager::saveAcceptedFollow(*f->user, announcer, cancel);
    cancel = !cancel;
  }
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text, bool nullWhenNull) {
  if (text.isNull() && nullWhenNull) {
    sqlite3_bind_null(stmt, index);
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The user row's values, bound as the app binds them.
void bindUser(sqlite3_stmt* s, const zq::ZQUser& u) {
  int i = 0;
  sqlite3_bind_int64(s, ++i, u.userId);
  bindText(s, ++i, QString(""), false);
  bindText(s, ++i, u.account, false);
  bindText(s, ++i, u.nickname, false);
  bindText(s, ++i, u.cover, true);
  bindText(s, ++i, u.backCover, true);
  bindText(s, ++i, u.birthday, true);
  sqlite3_bind_int64(s, ++i, u.gender);
  sqlite3_bind_int64(s, ++i, u.userState);
  bindText(s, ++i, u.areaIds, true);
  bindText(s, ++i, u.address, true);
  bindText(s, ++i, u.desrc, true);
  bindText(s, ++i, u.state.isNull() ? QStringLiteral("-1") : u.state, false);
  sqlite3_bind_int64(s, ++i, u.point);
  bindText(s, ++i, u.purchaseTime, true);
  for (qint64 v : {u.timeRemaining, u.feeType, u.mSectionCount, u.sectionCount, u.grade}) sqlite3_bind_int64(s, ++i, v);
  sqlite3_bind_double(s, ++i, u.coin);
  for (qint64 v : {u.isV, u.receiveLetter, u.fansCount, u.attentionCount, u.collectionCount, u.albumCount, u.bookCount,
                   qint64(u.bbCount)})
    sqlite3_bind_int64(s, ++i, v);
  bindText(s, ++i, u.email, true);
  sqlite3_bind_int64(s, ++i, qint64(u.ticketBalance));
}

// One connection as the app's write side has it: the file's journal and the app's sync level.
sqlite3* openBare(const Fixture* f) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(f->database->file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_stmt* mode = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "pragma journal_mode", -1, &mode, nullptr) == SQLITE_OK && sqlite3_step(mode) == SQLITE_ROW)
    wal = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
  sqlite3_finalize(mode);
  sqlite3_exec(db, wal ? "pragma synchronous = normal" : "pragma synchronous = full", nullptr, nullptr, nullptr);
  return db;
}

void bareAcceptedFollow(benchmark::State& state) {
  const Fixture* f = fixture();
  if (!f) {
    state.SkipWithError("fixture failed");
    return;
  }
  sqlite3* db = openBare(f);
  sqlite3_stmt *user = nullptr, *follow = nullptr, *unfollow = nullptr, *lists = nullptr;
  sqlite3_prepare_v2(db, kUserRow, -1, &user, nullptr);
  sqlite3_prepare_v2(db, kFollowRow, -1, &follow, nullptr);
  sqlite3_prepare_v2(db, kUnfollowRow, -1, &unfollow, nullptr);
  sqlite3_prepare_v2(db, kListRows, -1, &lists, nullptr);
  if (!user || !follow || !unfollow || !lists) state.SkipWithError(sqlite3_errmsg(db));
  zq::ZQUser u = *makeUser();
  bool cancel = false;
  for (auto _ : state) {
    u.attentionCount += cancel ? -1 : 1;
    bindUser(user, u);
    bool ok = sqlite3_step(user) == SQLITE_DONE;
    sqlite3_reset(user);
    sqlite3_stmt* row = cancel ? unfollow : follow;
    sqlite3_bind_int64(row, 1, kFollowed);
    sqlite3_bind_int64(row, 2, kUser);
    ok = sqlite3_step(row) == SQLITE_DONE && ok;
    sqlite3_reset(row);
    sqlite3_bind_int64(lists, 1, cancel ? 0 : 1);
    sqlite3_bind_int64(lists, 2, kFollowed);
    ok = sqlite3_step(lists) == SQLITE_DONE && ok;
    sqlite3_reset(lists);
    if (!ok) state.SkipWithError("write failed");
    cancel = !cancel;
  }
  for (sqlite3_stmt* s : {user, follow, unfollow, lists}) sqlite3_finalize(s);
  sqlite3_close_v2(db);
}

void appFreshStoredAnswer(benchmark::State& state) {
  const Fixture* f = fixture();
  if (!f) {
    state.SkipWithError("fixture failed");
    return;
  }
  zq::UserDefaults::standard().setDate(zq::Clock::current()->now(), QString::fromLatin1(zq::kListenBarAnnouncerCacheKey));
  for (auto _ : state) {
    int rows = -1;
    zq::getListenBarRecommendAnnouncersWithOpenType(
        QStringLiteral("H"), 0, 18, 1, 1, 1, true, false, true,
        [&rows](const zq::ZQList<zq::ZQAnnouncer>& list) { rows = int(list.size()); }, nullptr);
    if (rows != 18) state.SkipWithError("not answered from the store");
    benchmark::DoNotOptimize(rows);
  }
}

using zq::bench::columnText;

void bareFreshStoredAnswer(benchmark::State& state) {
  const Fixture* f = fixture();
  if (!f) {
    state.SkipWithError("fixture failed");
    return;
  }
  sqlite3* db = openBare(f);
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db, kStoredRead, -1, &read, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
  enum { Id, Name, Cover, Desc, Type, Follow, Flag, Recent };
  for (auto _ : state) {
    zq::ZQList<zq::ZQAnnouncer> list;
    sqlite3_bind_int64(read, 1, 1);
    sqlite3_bind_int64(read, 2, kUser);
    sqlite3_bind_int64(read, 3, 18);
    while (sqlite3_step(read) == SQLITE_ROW) {
      auto a = std::make_shared<zq::ZQAnnouncer>();
      a->aId = sqlite3_column_int64(read, Id);
      a->nickName = columnText(read, Name);
      a->cover = columnText(read, Cover);
      a->desc = columnText(read, Desc);
      a->aType = sqlite3_column_int64(read, Type);
      a->isFollow = sqlite3_column_int64(read, Follow);
      a->flag = sqlite3_column_int64(read, Flag);
      a->recentProgramme = columnText(read, Recent);
      list.append(std::move(a));
    }
    sqlite3_reset(read);
    if (list.size() != 18) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(list);
  }
  sqlite3_finalize(read);
  sqlite3_close_v2(db);
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runPairedMain(
      argc, argv,
      {{"BM_AppAcceptedFollow", appAcceptedFollow},
       {"BM_BareAcceptedFollow", bareAcceptedFollow},
       {"BM_AppFreshStoredAnswer", appFreshStoredAnswer},
       {"BM_BareFreshStoredAnswer", bareFreshStoredAnswer}},
      {{"accepted follow, local work", "BM_AppAcceptedFollow", "BM_BareAcceptedFollow"},
       {"fresh stored answer of 18 rows", "BM_AppFreshStoredAnswer", "BM_BareFreshStoredAnswer"}},
      kRepetitions);
}
