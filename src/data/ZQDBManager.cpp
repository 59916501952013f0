#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

namespace dbrows {

double nowSeconds() { return Clock::current()->nowSeconds(); }

std::optional<qint64> firstInt(ZQDBOperation& db, const ZQStatement& query) {
  std::optional<qint64> out;
  db.queryValuesBySqlString(query, [&](ZQResultSet* rs) {
    if (rs && rs->next()) out = rs->longLongForColumn(0);
  });
  return out;
}

std::optional<double> firstDouble(ZQDBOperation& db, const ZQStatement& query) {
  std::optional<double> out;
  db.queryValuesBySqlString(query, [&](ZQResultSet* rs) {
    if (rs && rs->next()) out = rs->doubleForColumn(0);
  });
  return out;
}

}  // namespace dbrows

using namespace dbrows;

ZQDBManager& ZQDBManager::shareDBManager() {
  // Never released: its queues may be in use until the process ends.
  static ZQDBManager* manager = new ZQDBManager;
  return *manager;
}

ZQDBManager::ZQDBManager() {
  Paths::onRootChanged([this] { reset(); });
  // A run that reaches the application's end closes the file cleanly: the next open
  // skips the full check.
  NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(kApplicationWillTerminateNotification), nullptr,
                                                  [this](const Notification&) {
                                                    std::shared_ptr<ZQDBOperation> operation;
                                                    {
                                                      std::lock_guard lock(m_mutex);
                                                      operation = m_dbOperation;
                                                    }
                                                    if (operation) operation->closeCleanly();
                                                  });
}

ZQDBOperation& ZQDBManager::dbOperation() {
  std::lock_guard lock(m_mutex);
  if (!m_dbOperation) m_dbOperation = std::make_shared<ZQDBOperation>();
  return *m_dbOperation;
}

void ZQDBManager::reset() {
  std::shared_ptr<ZQDBOperation> old;
  {
    std::lock_guard lock(m_mutex);
    old.swap(m_dbOperation);
  }
}

void ZQDBManager::setActiveUserProvider(ActiveUserProvider provider) {
  std::lock_guard lock(m_mutex);
  m_activeUserProvider = std::move(provider);
}

std::shared_ptr<ZQUser> ZQDBManager::activeUser() const {
  ActiveUserProvider provider;
  {
    std::lock_guard lock(m_mutex);
    provider = m_activeUserProvider;
  }
  return provider ? provider() : nullptr;
}

qint64 ZQDBManager::activeUserId() const {
  const auto user = activeUser();
  return user ? user->userId : ZQUser::kAnonymousUserId;
}

bool ZQDBManager::excuteUpdateTimeSQL(const ZQStatement& statement) {
  return dbOperation().modifyRecordBySqlString(statement);
}

double ZQDBManager::excuteQueryTimeSQL(const ZQStatement& query, const QString& columnName) {
  double value = 0;
  dbOperation().queryValuesBySqlString(query, [&](ZQResultSet* rs) {
    while (rs && rs->next()) value = rs->doubleForColumn(columnName);
  });
  return value;
}

// ---- User ----

bool ZQDBManager::modifyUser(const ZQUser& user, qint64 operation) {
  if (operation == 2) {
    return dbOperation().modifyRecordBySqlString(ZQStatement("delete from User where u_id = ?", {user.userId}));
  }
  // The session token stays out of this file: the account layer keeps it in the secure
  // store. The NOT NULL texts take "" when the user has none (the anonymous account).
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert or replace into User (u_id, u_token, u_account, u_nickName, u_cover, u_backCover, "
      "u_birthday, u_gender, u_userState, u_areaIds, u_address, u_des, u_state, u_point, "
      "u_purchaseTime, u_remainDay, u_feeType, u_downloadCount, u_remainCount, u_grade, u_coin, "
      "u_isV, u_receiveLetter, u_fans, u_follows, u_collectionCount, u_albumCount, u_bookCount, "
      "u_bbCount, u_email, u_tickets) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {user.userId, QString(""), textOrEmpty(user.account), textOrEmpty(user.nickname),
       textOrNull(user.cover), textOrNull(user.backCover), textOrNull(user.birthday), user.gender,
       user.userState, textOrNull(user.areaIds), textOrNull(user.address), textOrNull(user.desrc),
       user.state.isNull() ? QVariant(QStringLiteral("-1")) : QVariant(user.state), user.point,
       textOrNull(user.purchaseTime), user.timeRemaining, user.feeType, user.mSectionCount,
       user.sectionCount, user.grade, user.coin, user.isV, user.receiveLetter, user.fansCount,
       user.attentionCount, user.collectionCount, user.albumCount, user.bookCount,
       qint64(user.bbCount), textOrNull(user.email), qint64(user.ticketBalance)}));
}

std::shared_ptr<ZQUser> ZQDBManager::queryUserWithUserId(qint64 userId) {
  return readOne<ZQUser>(
      dbOperation(), ZQStatement("select * from User where u_id = ?", {userId}), [](const ZQResultSet& rs) {
        auto u = std::make_shared<ZQUser>();
        u->userId = rs.longLongForColumn("u_id");
        u->token = rs.stringForColumn("u_token");
        u->account = rs.stringForColumn("u_account");
        u->nickname = rs.stringForColumn("u_nickName");
        u->cover = rs.stringForColumn("u_cover");
        u->backCover = rs.stringForColumn("u_backCover");
        u->birthday = rs.stringForColumn("u_birthday");
        u->gender = rs.longLongForColumn("u_gender");
        u->userState = rs.longLongForColumn("u_userState");
        u->areaIds = rs.stringForColumn("u_areaIds");
        u->address = rs.stringForColumn("u_address");
        u->desrc = rs.stringForColumn("u_des");
        u->state = rs.stringForColumn("u_state");
        u->point = rs.longLongForColumn("u_point");
        u->purchaseTime = rs.stringForColumn("u_purchaseTime");
        u->timeRemaining = rs.longLongForColumn("u_remainDay");
        u->feeType = rs.longLongForColumn("u_feeType");
        u->mSectionCount = rs.longLongForColumn("u_downloadCount");
        u->sectionCount = rs.longLongForColumn("u_remainCount");
        u->grade = rs.longLongForColumn("u_grade");
        u->coin = rs.doubleForColumn("u_coin");
        u->isV = rs.longLongForColumn("u_isV");
        u->receiveLetter = rs.longLongForColumn("u_receiveLetter");
        u->fansCount = rs.longLongForColumn("u_fans");
        u->attentionCount = rs.longLongForColumn("u_follows");
        u->collectionCount = rs.longLongForColumn("u_collectionCount");
        u->albumCount = rs.longLongForColumn("u_albumCount");
        u->bookCount = rs.longLongForColumn("u_bookCount");
        u->bbCount = quint64(rs.longLongForColumn("u_bbCount"));
        u->email = rs.stringForColumn("u_email");
        u->ticketBalance = quint64(rs.longLongForColumn("u_tickets"));
        return u;
      });
}

bool ZQDBManager::updateMineRelativeCount(const ZQUser& user) {
  return dbOperation().modifyRecordBySqlString(ZQStatement(
      "update User set u_collectionCount = ?, u_albumCount = ?, u_bookCount = ?, u_bbCount = ? where u_id = ?",
      {user.collectionCount, user.albumCount, user.bookCount, qint64(user.bbCount), user.userId}));
}

bool ZQDBManager::updateOldDownloadAndRecordCover(const QJsonValue& reply) {
  if (!reply.isObject()) return false;
  QList<ZQStatement> statements;
  const QJsonArray list = reply.toObject().value(QStringLiteral("list")).toArray();
  for (const QJsonValue& value : list) {
    const QJsonObject item = value.toObject();
    const QJsonValue idValue = item.value(QStringLiteral("id"));
    const qint64 bookId = idValue.isString() ? idValue.toString().toLongLong() : qint64(idValue.toDouble());
    const QVariant cover = textOrNull(item.value(QStringLiteral("cover")).isString()
                                          ? item.value(QStringLiteral("cover")).toString()
                                          : QString());
    statements.append(ZQStatement("update Download set d_cover = ? where d_entityId = ? and d_entityType = 4",
                                  {cover, bookId}));
    statements.append(ZQStatement("update HistoryPlay set h_cover = ? where h_entityId = ? and h_entityType = 4",
                                  {cover, bookId}));
    statements.append(ZQStatement("update Collection set c_cover = ? where c_entityId = ? and c_entityType = 4",
                                  {cover, bookId}));
    statements.append(ZQStatement("update T_BOOK_LIST set BL_cover = ? where BL_book_id = ?", {cover, bookId}));
  }
  if (statements.isEmpty()) return false;
  return dbOperation().transationModifyRecordBySqlStrs(statements);
}

}  // namespace zq
