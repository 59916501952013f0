#pragma once
// The user session: exactly one active user at a time, a logged-in user or the anonymous
// account of this device (id -10000, its token issued by device registration). It restores
// the session at launch, switches from one user to another with each user's local data,
// and falls back to a fresh anonymous account when the session ends (logout, 481, 482).
//
// The id lives in the user defaults ("userId"); the token lives only in the secure item
// store, behind token() / setToken(), which every reader (the request layer included)
// uses. Work that belongs to later layers (device registration, strategy checks, the
// collection and history syncs, cache cleaning) is reached through ZQSessionServices,
// which those layers install at start-up. Main thread, except token() and activeUserId().
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace zq {

class ZQUser;
class ZQBaseModel;
class ZQPlayHistory;

inline constexpr qint64 kAnonymousUserId = -10000;

inline constexpr const char* kLoginUserWillChangeNotice = "LoginUserWillChangeNotice";
inline constexpr const char* kAutoLoginNotice = "AutoLoginNotice";
inline constexpr const char* kLoginUserChangeNotice = "LoginUserChangeNotice";
inline constexpr const char* kUserInfoChangeNotice = "UserInfoChangeNotice";
// Account data of the active user changed on the client (security state, bindings, profile).
inline constexpr const char* kZQMyAccoutInfoChangedNotification = "kZQMyAccoutInfoChangedNotification";
inline constexpr const char* kLocalBookUpdateStateChangeNotification = "LocalBookUpdateStateChangeNotification";
inline constexpr const char* kPurchaseDidFinishOnePuchaseAction = "kZQPurchaseDidFinishOnePuchaseAction";
inline constexpr const char* kPurchaseDidFinishRefreshSections = "kZQPurchaseDidFinishRefreshSections";
inline constexpr const char* kApplicationDidBecomeActiveNotice = "notifyApplicationDidBecomeActive";
// The active user's coins, tickets, points or membership changed (no object, no user
// information): every screen that shows one of them shows the active user's figure anew.
inline constexpr const char* kUserBalanceChangeNotice = "UserBalanceChangeNotice";

// A change of the active user's balances; the figures left empty stay as they are.
struct ZQBalanceChange {
  std::optional<double> coin;       // coins
  std::optional<qint64> tickets;    // fen
  std::optional<qint64> points;     // the points balance (`newPoint` and `point`)
  std::optional<qint64> feeType;    // 3 = member
  std::optional<qint64> timeRemaining;

  ZQBalanceChange& withCoin(double value) { coin = value; return *this; }
  ZQBalanceChange& withTickets(qint64 value) { tickets = value; return *this; }
  ZQBalanceChange& withPoints(qint64 value) { points = value; return *this; }
  ZQBalanceChange& withFeeType(qint64 value) { feeType = value; return *this; }
};

// What the session asks of the layers above it. Every member may be left empty.
struct ZQSessionServices {
  // Device registration of the anonymous account: success gets the issued token.
  using TokenCallback = std::function<void(const QString& token)>;
  std::function<void(TokenCallback success, std::function<void()> failure)> autoRegister;
  std::function<void()> checkStrategyVersion;
  // The "incDecValue" of the first "MoneyExchangeCoin" strategy, when there is one.
  std::function<std::optional<QString>()> coinRatioText;
  // 0 normal launch, 1 fresh install, 2 upgrade.
  std::function<int()> launchState;
  // The cache cleaning after an upgrade (data facade, key-value tables, strategy date).
  std::function<void()> cleanAfterUpgrade;
  std::function<void()> coverUpdateAfterUpgrade;
  // Uploads the pending local collection / history changes of `userId`, every request
  // signed with the `token` given here (the user's, captured before the switch).
  std::function<void(qint64 userId, const QString& token)> syncUserCollection;
  std::function<void(qint64 userId, const QString& token)> syncUserPlayHistory;
  // Empties the local collection tables.
  std::function<void()> cleanCollections;
  // The anonymous user's pending collected items move to the default collection.
  std::function<void()> moveAnonymousCollectionsToDefault;
  // Fetches the collections and recent listens of `userId` into the local tables.
  std::function<void(qint64 userId)> loadServerData;
  // The reader's local data follows the user change.
  std::function<void(qint64 oldUserId, qint64 newUserId)> readerUserChange;
  // Becoming active: the daily syncs when due.
  std::function<void()> syncIfDue;
};

class ZQUserManager {
 public:
  static ZQUserManager& shareUserManager();

  void setServices(ZQSessionServices services);
  const ZQSessionServices& services() const { return m_services; }

  // Restores the stored user or registers a fresh anonymous account.
  void initActiveUser();

  // Present from the end of initActiveUser on.
  std::shared_ptr<ZQUser> activeUser() const;
  // The active user's id; before initActiveUser the stored "userId" (-10000 when none).
  qint64 activeUserId() const;
  bool clientIsLogin() const { return activeUserId() != kAnonymousUserId; }
  // Stores `userId` as the session's user id (the active user, when there is one, keeps its own).
  void setActiveUserId(qint64 userId);

  // Makes `user` the active one, switching the local data when the id changes.
  // `tokenIsNull`: the reply gave the token as a null value, which is not stored.
  void setActiveUser(std::shared_ptr<ZQUser> user, bool tokenIsNull = false);
  // YES persists the active user (row, id, token) and posts "UserInfoChangeNotice".
  void setActiveUserChange(bool changed);
  bool activeUserChange() const { return false; }

  qint64 preUserId() const { return m_preUserId; }
  void setPreUserId(qint64 id) { m_preUserId = id; }
  qint64 getPreUserId() const { return m_preUserId; }

  // Drops the current user and registers a fresh anonymous account.
  void validUserAutoLogin();

  // Logs the user out: a new anonymous user ("尚未登录") becomes active, `afterSwitch`
  // runs, "AutoLoginNotice" is posted (the session drops the old user's data and
  // registers a fresh anonymous account), `beforeAnnounce` runs, then
  // "LoginUserChangeNotice" is posted.
  void logout(const std::function<void()>& afterSwitch = {}, const std::function<void()>& beforeAnnounce = {});

  bool checkPersonCenterNeedGetUserInfo() const;
  // Every change of the active user's coins, tickets, points and membership is written
  // here: the figures are set on the active user, its row is kept and, when a figure
  // changed, "UserBalanceChangeNotice" is posted once.
  void updateUserBalance(const ZQBalanceChange& change);
  void updateUserCoin(double coin);
  void updateUserTickets(qint64 fen);
  void updateUserPoints(qint64 points);
  // Adds (or with a negative count takes) points; the balance stays at 0 or above.
  void addUserPoints(qint64 points);
  double ratioCoinToRMB() const;
  // The coin ratio as an exact fraction (coins per yuan).
  std::pair<qint64, qint64> coinRatioFraction() const;
  void updateUserInfoInDB();

  // The session token of the active user; empty when there is none. Any thread.
  QString token() const;
  // An empty token removes the stored one.
  void setToken(const QString& token);

  void registerNotifice();
  void unRegisterNotifice();

  // Builds from a history record what the detail screens and the player need: for a book
  // (type 4) a book detail and its section, for a programme (type 2) the programme and its
  // audio; only the fields the record carries are filled. Any other record, or none,
  // gives (nullptr, nullptr). `completion` is called before this returns.
  using PlayEntityCompletion =
      std::function<void(std::shared_ptr<ZQBaseModel> entity, std::shared_ptr<ZQBaseModel> item)>;
  void transformWithPlayHistory(const ZQPlayHistory* history, const PlayEntityCompletion& completion) const;
  // The stored listening position of one book (type 4) or programme (type 2); none when
  // nothing of it has been played.
  std::shared_ptr<ZQPlayHistory> getPlayHistoryWithEntityId(qint64 entityId, qint64 entityType) const;
  // The newest `count` history rows that are not marked deleted, newest first.
  QList<std::shared_ptr<ZQPlayHistory>> getUserPlayHistoryListFromLocalWithRecordCount(qint64 count) const;
  // Deletes the row of one book or programme: a row received from the service is marked
  // deleted (state -1, its deletion is sent by the next upload), a row of this device only
  // is removed. Answers whether the database took it.
  bool deleteHistoryWithEntityId(qint64 entityId, qint64 entityType) const;
  // Whether that chapter or audio is downloaded completely.
  bool checkPlayAudioIsFromLocal(qint64 entityId, qint64 entityType, qint64 audioId) const;
  // Whether the daily history upload is due: a stored token, a logged-in user and more
  // than a day since the last completed upload ("RecordHistoryUpDateTime").
  bool checkHistoryRecordNeedSync() const;

  // Forgets the in-memory session, as a process restart would; the stored state stays.
  void forgetInMemorySession();

 private:
  ZQUserManager();
  void anotherUserLoginNotification();
  void userPurchaseBookNotification(const QVariantMap& info);
  void persistActiveUser();

  mutable std::mutex m_mutex;
  std::shared_ptr<ZQUser> m_activeUser;
  qint64 m_preUserId = kAnonymousUserId;
  ZQSessionServices m_services;
  std::vector<ObserverToken> m_observers;
};

}  // namespace zq
