/*
 * Holds the active user of the process and carries changes to it through memory, the user table,
 * the defaults and the secure store. Launch restores the last user or falls back to an anonymous
 * one; later switches and balance updates go through setActiveUser. Log-out makes that switch
 * first and then posts notices, which the observers registered in the constructor answer with a
 * new anonymous session. Work outside this class is reached through m_services, where an absent
 * entry is skipped. The mutex guards the pointer to the active user, not the fields of the record.
 */
#include "account/ZQUserManager.h"

#include "base/Money.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDataLog.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace zq {
namespace {
const QString kTokenService = QStringLiteral("session");
const QString kTokenAccount = QStringLiteral("token");
// The id of the last active user: read at launch to restore the user, and by activeUserId while no
// record is in memory.
const QString kUserIdKey = QStringLiteral("userId");
const QString kPersonCenterTimeKey = QStringLiteral("PersonCenterGetUserInfoTimeKey");
// Holds a time in seconds from which checkHistoryRecordNeedSync counts one day.
const QString kHistoryTimeKey = QStringLiteral("RecordHistoryUpDateTime");
const QString kCollectTimeKey = QStringLiteral("RecordCollectUpDateTime");
const QString kInstallDateKey = QStringLiteral("InstallDate");
const QString kDefaultCollectionKey = QStringLiteral("update_default_listenCollectionId");
const QString kCollectionsDateKey = QStringLiteral("date_of_listenCollections");
const QString kShareTopicKey = QStringLiteral("ShareTopicIndex");
// The age after which the profile is due for another fetch; setActiveUser restarts the period each
// time it writes the user.
constexpr qint64 kProfilePeriodSeconds = 1800;

double nowSeconds() { return Clock::current()->nowSeconds(); }

// Makes a new object on each call. validUserAutoLogin depends on that to tell by pointer whether
// its own anonymous user is still the active one.
std::shared_ptr<ZQUser> makeAnonymousUser() {
  auto user = std::make_shared<ZQUser>();
  user->userId = kAnonymousUserId;
  user->nickname = QStringLiteral("尚未登录");
  user->account = Config::value(QStringLiteral("account.contactEmail"));
  return user;
}

void post(const char* name) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name)); }
}  // namespace

ZQUserManager& ZQUserManager::shareUserManager() {
  static ZQUserManager manager;
  return manager;
}

// Runs inside the first shareUserManager() call, so nothing called from here may ask for
// shareUserManager() itself: re-entering the initialisation of a local static is undefined.
ZQUserManager::ZQUserManager() {
  registerNotifice();
  // Per-user tables and coin figures read the session through these.
  ZQDBManager::shareDBManager().setActiveUserProvider([this] { return activeUser(); });
  ZQUser::setCoinRatioProvider([this] { return ratioCoinToRMB(); });
}

void ZQUserManager::setServices(ZQSessionServices services) { m_services = std::move(services); }

void ZQUserManager::registerNotifice() {
  // Registering twice would run each handler twice per notice. unRegisterNotifice empties the
  // list, after which this can register again.
  if (!m_observers.empty()) return;
  auto& center = NotificationCenter::defaultCenter();
  m_observers.push_back(center.addObserver(QString::fromLatin1(kAutoLoginNotice), nullptr,
                                           [this](const Notification&) { validUserAutoLogin(); }));
  m_observers.push_back(center.addObserver(QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                           [this](const Notification&) { anotherUserLoginNotification(); }));
  m_observers.push_back(center.addObserver(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                                           [this](const Notification& n) {
                                             userPurchaseBookNotification(n.userInfo.value_or(QVariantMap()));
                                           }));
  m_observers.push_back(center.addObserver(QString::fromLatin1(kApplicationDidBecomeActiveNotice), nullptr,
                                           [this](const Notification&) {
                                             if (m_services.syncIfDue) m_services.syncIfDue();
                                           }));
}

void ZQUserManager::unRegisterNotifice() {
  for (const auto& token : m_observers) NotificationCenter::defaultCenter().removeObserver(token);
  m_observers.clear();
}

// The database is brought up to date first because the user row is read from it. The services have
// to be set before this runs, or the launch steps that need them are passed over.
void ZQUserManager::initActiveUser() {
  auto& db = ZQDBManager::shareDBManager();
  if (!db.dbOperation().createOrUpdateDatabase()) {
    // Every read and write of this run would fail: say so where it can be seen.
    qCWarning(lcData) << "the database could not be created or updated; stored data is unavailable this run";
  }
  auto& defaults = UserDefaults::standard();
  // Without the service the state is 0, and neither the steps for state 2 nor the install date for
  // state 1 are run.
  const int launchState = m_services.launchState ? m_services.launchState() : 0;
  if (launchState == 2) {
    defaults.setDouble(nowSeconds(), kHistoryTimeKey);
    defaults.setDouble(nowSeconds(), kCollectTimeKey);
    defaults.synchronize();
    if (m_services.cleanAfterUpgrade) m_services.cleanAfterUpgrade();
  }
  if (m_services.checkStrategyVersion) m_services.checkStrategyVersion();

  std::shared_ptr<ZQUser> restored;
  const qint64 storedId = defaults.integerForKey(kUserIdKey);
  // An id of 0 stands for no stored user, so the table is not asked and the anonymous path below
  // is taken.
  if (storedId != 0) restored = db.queryUserWithUserId(storedId);
  // The user is dropped only when everything here holds: a real user, no token in the row or the
  // secure store, and a store that reports damage. A missing token alone leaves the user restored.
  if (restored && restored->userId != kAnonymousUserId && restored->token.isEmpty() && token().isEmpty()) {
    // The session token went with a damaged secure store (set aside at its load): the
    // user is signed out, and told why, rather than kept on without a session.
    if (const QString reason = SecureStore::shared().damagedAtLoad(); !reason.isEmpty()) {
      qCWarning(lcData) << "the sign-in was lost with the damaged secure store; the user is to sign in again";
      DataFileTroubles::report({DataFileTrouble::Kind::SignedOut, QStringLiteral("登录信息"),
                                SecureStore::shared().filePath(), {}, reason});
      restored.reset();
    }
  }
  // The user is put in place directly. setActiveUser would take this for a change from the
  // anonymous user, empty the purchase and price tables and load the server data again.
  if (restored) {
    // The row holds no token: it lives in the secure store only.
    restored->token = token();
    {
      std::lock_guard lock(m_mutex);
      m_activeUser = restored;
    }
    m_preUserId = restored->userId;
  } else {
    // Set before the call so that validUserAutoLogin sees no earlier real user and skips cleaning
    // collections and telling the reader.
    m_preUserId = kAnonymousUserId;
    validUserAutoLogin();
  }
  if (launchState == 2 && m_services.coverUpdateAfterUpgrade) m_services.coverUpdateAfterUpgrade();
  // The date is written once; a later launch in the same state finds the key and leaves the first
  // date alone.
  if (launchState == 1 && !defaults.contains(kInstallDateKey)) {
    defaults.setDate(Clock::current()->now(), kInstallDateKey);
    defaults.synchronize();
  }
}

// The caller gets its own share of the record, which therefore outlives a switch made meanwhile on
// another thread.
std::shared_ptr<ZQUser> ZQUserManager::activeUser() const {
  std::lock_guard lock(m_mutex);
  return m_activeUser;
}

qint64 ZQUserManager::activeUserId() const {
  if (auto user = activeUser()) return user->userId;
  // Reached before a user has been set and after forgetInMemorySession. A stored 0 means that no
  // id was saved and reads as the anonymous user.
  const qint64 id = UserDefaults::standard().integerForKey(kUserIdKey);
  return id == 0 ? kAnonymousUserId : id;
}

void ZQUserManager::setActiveUserId(qint64 userId) { UserDefaults::standard().setInteger(userId, kUserIdKey); }

// Handles three cases: the object already held, a new record of the same user, and another user.
// Only the last runs the full switch, but all three write the row and restart the profile period.
// tokenIsNull matters only in a switch, where it leaves the stored token as it is.
void ZQUserManager::setActiveUser(std::shared_ptr<ZQUser> user, bool tokenIsNull) {
  if (!user) return;
  auto& db = ZQDBManager::shareDBManager();
  auto& defaults = UserDefaults::standard();
  const auto old = activeUser();
  const qint64 oldId = old ? old->userId : kAnonymousUserId;
  m_preUserId = oldId;
  // Runs before the pointer is replaced, so activeUser() still gives the old user while the reader
  // handles the change.
  if (m_services.readerUserChange && oldId != user->userId) m_services.readerUserChange(oldId, user->userId);

  // A fresh record of the same user (a refreshed profile) may bring other balances; a
  // change of user brings the new user's.
  bool balancesChanged = !old || old->userId != user->userId;
  const bool sameUser = old && old->userId == user->userId;
  // The points figure of the points page is the user record's points until a points reply
  // says otherwise; a fresh record of the same user without them keeps the one shown.
  if (old != user && user->newPoint == 0) user->newPoint = user->point != 0 ? user->point : sameUser ? old->newPoint : 0;
  // The points are settled by now. If 120 were shown, a fresh record with both point fields at 0
  // has taken over 120 and counts as unchanged, while one with 80 points shows 80 and is
  // announced.
  if (sameUser && old != user) {
    balancesChanged = old->coin != user->coin || old->ticketBalance != user->ticketBalance ||
                      old->newPoint != user->newPoint || old->feeType != user->feeType ||
                      old->timeRemaining != user->timeRemaining;
  } else if (old == user) {
    // The held record was edited in place, so no earlier figures are left to compare with.
    // updateUserBalance notes such changes itself and posts the notice.
    balancesChanged = false;
  }
  // With no user in memory oldId is the anonymous id, so a first anonymous user takes this short
  // way and the stored id and token stay as they are.
  if (user->userId == oldId) {
    std::lock_guard lock(m_mutex);
    m_activeUser = user;
  } else {
    if (oldId != kAnonymousUserId) {
      // The old user's pending changes go up signed with its own id and token, captured
      // now: the stored token changes below, before these uploads run.
      const QString oldToken = token();
      if (m_services.syncUserCollection) m_services.syncUserCollection(oldId, oldToken);
      if (m_services.syncUserPlayHistory) m_services.syncUserPlayHistory(oldId, oldToken);
    }
    {
      std::lock_guard lock(m_mutex);
      m_activeUser = user;
    }
    defaults.setBool(false, kDefaultCollectionKey);
    defaults.removeObjectForKey(kCollectionsDateKey);
    defaults.setInteger(user->userId, kUserIdKey);
    // A record with an empty token removes the stored one, which is how a log-out ends the
    // session.
    if (!tokenIsNull) setToken(user->token);
    defaults.synchronize();
    if (oldId == kAnonymousUserId) {
      // The anonymous user's unsynchronised data is handed to the new user.
      if (m_services.moveAnonymousCollectionsToDefault) m_services.moveAnonymousCollectionsToDefault();
      // Only the history rows in these two record states are deleted, so the others pass to the
      // new user. Leaving a real user deletes the local history instead.
      db.batchDeleteHistoryWithRecordState(1);
      db.batchDeleteHistoryWithRecordState(-1);
    } else {
      if (m_services.cleanCollections) m_services.cleanCollections();
      db.deleteAlLocallHistoryData();
    }
    // Purchases and prices belong to one account. Both tables are emptied on every change of id,
    // before the new user's data is asked for.
    db.deleteAllPurchasedBookSection();
    db.deleteAllBookPrice();
    // The anonymous user has no token yet, and its fetched rows would land after the
    // log-out has emptied the tables.
    if (m_services.loadServerData && user->userId != kAnonymousUserId) m_services.loadServerData(user->userId);
  }
  db.modifyUser(*user, 1);
  defaults.setDouble(nowSeconds(), kPersonCenterTimeKey);
  defaults.synchronize();
  // Posted last, so that observers find the new record, its row and the defaults already in place.
  if (balancesChanged) post(kUserBalanceChangeNotice);
}

void ZQUserManager::setActiveUserChange(bool changed) {
  if (!changed) return;
  persistActiveUser();
}

// Unlike a switch, this saves the id and token only once the row is written, and an empty token
// leaves the stored one alone. The notice goes out in either case, even without a user.
void ZQUserManager::persistActiveUser() {
  const auto user = activeUser();
  if (user && ZQDBManager::shareDBManager().modifyUser(*user, 0)) {
    auto& defaults = UserDefaults::standard();
    defaults.setInteger(user->userId, kUserIdKey);
    if (!user->token.isEmpty()) setToken(user->token);
    defaults.synchronize();
  }
  post(kUserInfoChangeNotice);
}

void ZQUserManager::validUserAutoLogin() {
  auto& db = ZQDBManager::shareDBManager();
  // The outgoing record is written while it is still the active one, before anything is cleared.
  if (const auto current = activeUser()) db.modifyUser(*current, 2);
  // After logout() the active user is already anonymous, but m_preUserId still names the user who
  // left, so this branch runs for that user.
  if (m_preUserId != kAnonymousUserId) {
    if (m_services.cleanCollections) m_services.cleanCollections();
    if (m_services.readerUserChange) m_services.readerUserChange(m_preUserId, kAnonymousUserId);
  }
  db.deleteAllPurchasedBookSection();
  db.deleteAllBookPrice();
  const auto anonymous = makeAnonymousUser();
  {
    std::lock_guard lock(m_mutex);
    m_activeUser = anonymous;
  }
  m_preUserId = kAnonymousUserId;
  setToken(QString());
  if (!m_services.autoRegister) return;
  // Held weakly so that a pending registration does not keep a replaced user alive.
  std::weak_ptr<ZQUser> asked = anonymous;
  m_services.autoRegister(
      [this, asked](const QString& issued) {
        // A reply that arrives after another user became active must not touch that user.
        const auto user = asked.lock();
        // Compares the objects, not the ids: anonymous users all share one id, so only the pointer
        // tells whether the user that asked is still current.
        if (!user || issued.isEmpty() || activeUser() != user) return;
        user->token = issued;
        auto& defaults = UserDefaults::standard();
        defaults.setInteger(user->userId, kUserIdKey);
        // Stored before the strategy check and the login notice, so whatever they start can
        // already read the new token.
        setToken(issued);
        defaults.synchronize();
        if (m_services.checkStrategyVersion) m_services.checkStrategyVersion();
        ZQDBManager::shareDBManager().modifyUser(*user, 0);
        post(kLoginUserChangeNotice);
      },
      [] {});
}

// The switch has to come before the auto-login notice: setActiveUser reads the old token to sign
// the old user's uploads, and validUserAutoLogin removes the stored token. afterSwitch runs
// between the two, and beforeAnnounce just ahead of the final login notice.
void ZQUserManager::logout(const std::function<void()>& afterSwitch, const std::function<void()>& beforeAnnounce) {
  auto anonymous = std::make_shared<ZQUser>();
  anonymous->userId = kAnonymousUserId;
  anonymous->nickname = QStringLiteral("尚未登录");
  setActiveUser(anonymous);
  if (afterSwitch) afterSwitch();
  post(kAutoLoginNotice);
  if (beforeAnnounce) beforeAnnounce();
  post(kLoginUserChangeNotice);
}

// Also runs when an anonymous user receives its token. Moving both times to now lets a full day
// pass before the history counts as due again.
void ZQUserManager::anotherUserLoginNotification() {
  auto& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(kShareTopicKey);
  post(kLocalBookUpdateStateChangeNotification);
  defaults.setDouble(nowSeconds(), kHistoryTimeKey);
  defaults.setDouble(nowSeconds(), kCollectTimeKey);
  defaults.synchronize();
}

void ZQUserManager::userPurchaseBookNotification(const QVariantMap& info) {
  const QVariant flag = info.value(QStringLiteral("isBuyNewBook"));
  // A missing flag counts like any value other than 1: the purchase does not change the number of
  // books.
  if (!flag.isValid() || flag.toLongLong() != 1) return;
  const auto user = activeUser();
  if (!user) return;
  // Stops at the largest value, since an unsigned count would otherwise wrap round to 0.
  if (user->bbCount < std::numeric_limits<quint64>::max()) user->bbCount += 1;
  ZQDBManager::shareDBManager().updateMineRelativeCount(*user);
}

bool ZQUserManager::checkPersonCenterNeedGetUserInfo() const {
  if (!clientIsLogin()) return false;
  const double last = UserDefaults::standard().doubleForKey(kPersonCenterTimeKey);
  // With the last write at 10000, the answer is still false at 11800 and turns true after that. A
  // time that was never stored reads as 0 and makes the profile due.
  return nowSeconds() - last > kProfilePeriodSeconds;
}

void ZQUserManager::updateUserBalance(const ZQBalanceChange& change) {
  const auto user = activeUser();
  if (!user) return;
  bool changed = false;
  // Skips a figure that the change does not carry. The value is converted to the field's type
  // before the comparison, so it is compared as it would be stored.
  const auto set = [&changed](auto& field, const auto& value) {
    if (!value) return;
    using Field = std::remove_reference_t<decltype(field)>;
    const Field next = Field(*value);
    if (field == next) return;
    field = next;
    changed = true;
  };
  // A coin figure that is not finite is ignored and a negative one becomes 0. Tickets are raised
  // to 0 before the cast to unsigned, where -5 would turn into a huge number.
  if (change.coin && std::isfinite(*change.coin)) set(user->coin, std::optional<double>(std::max(0.0, *change.coin)));
  if (change.tickets) set(user->ticketBalance, std::optional<quint64>(quint64(std::max<qint64>(0, *change.tickets))));
  if (change.points) {
    const qint64 points = std::max<qint64>(0, *change.points);
    set(user->newPoint, std::optional<qint64>(points));
    set(user->point, std::optional<qint64>(points));
  }
  set(user->feeType, change.feeType);
  set(user->timeRemaining, change.timeRemaining);
  // The row keeps the figures (the 1800-second profile period starts again).
  setActiveUser(user);
  // The held object went back into setActiveUser, which posts nothing for it, so this is the one
  // notice for the update.
  if (changed) post(kUserBalanceChangeNotice);
}

void ZQUserManager::updateUserCoin(double coin) { updateUserBalance(ZQBalanceChange().withCoin(coin)); }

void ZQUserManager::updateUserTickets(qint64 fen) { updateUserBalance(ZQBalanceChange().withTickets(fen)); }

void ZQUserManager::updateUserPoints(qint64 points) { updateUserBalance(ZQBalanceChange().withPoints(points)); }

void ZQUserManager::addUserPoints(qint64 points) {
  const auto user = activeUser();
  if (!user) return;
  const qint64 now = user->newPoint;
  // The test subtracts from the maximum because adding first could itself overflow. Negative
  // points are added as they are and updateUserPoints stops the result at 0: 30 with -50 gives -20
  // and is stored as 0.
  const qint64 next = points > 0 && now > std::numeric_limits<qint64>::max() - points ? std::numeric_limits<qint64>::max()
                                                                                       : now + points;
  updateUserPoints(next);
}

// Kept as a numerator and denominator so that coin amounts can be worked out in integers. Text
// that does not parse is treated like missing text and gives 10/1.
std::pair<qint64, qint64> ZQUserManager::coinRatioFraction() const {
  const std::optional<QString> text = m_services.coinRatioText ? m_services.coinRatioText() : std::nullopt;
  if (text) {
    if (const auto ratio = money::parseDecimal(*text)) return {ratio->num, ratio->den};
  }
  return {10, 1};
}

double ZQUserManager::ratioCoinToRMB() const {
  const auto [num, den] = coinRatioFraction();
  return double(num) / double(den);
}

void ZQUserManager::updateUserInfoInDB() {
  if (const auto user = activeUser()) ZQDBManager::shareDBManager().modifyUser(*user, 1);
}

QString ZQUserManager::token() const {
  // Read from the store on every call. A missing item gives the empty text, which the callers take
  // as having no session.
  const auto item = SecureStore::shared().findOne(kTokenService, kTokenAccount);
  return item ? QString::fromUtf8(item->value) : QString();
}

void ZQUserManager::setToken(const QString& token) {
  // Having no token is recorded by the absence of the item, not by an empty value.
  if (token.isEmpty()) {
    SecureStore::shared().remove(kTokenService, kTokenAccount);
    return;
  }
  SecureItem item;
  item.service = kTokenService;
  item.account = kTokenAccount;
  item.value = token.toUtf8();
  item.description = QStringLiteral("session token");
  SecureStore::shared().set(item);
}

// Clears memory only. The stored id, the user's row and the token remain, so activeUserId() goes
// on answering from the defaults.
void ZQUserManager::forgetInMemorySession() {
  std::lock_guard lock(m_mutex);
  m_activeUser.reset();
  m_preUserId = kAnonymousUserId;
}

std::shared_ptr<ZQPlayHistory> ZQUserManager::getPlayHistoryWithEntityId(qint64 entityId, qint64 entityType) const {
  return ZQDBManager::shareDBManager().queryPlayHistoryDataWithEntityId(entityId, entityType);
}

QList<std::shared_ptr<ZQPlayHistory>> ZQUserManager::getUserPlayHistoryListFromLocalWithRecordCount(
    qint64 count) const {
  return ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordCount(count);
}

bool ZQUserManager::deleteHistoryWithEntityId(qint64 entityId, qint64 entityType) const {
  return ZQDBManager::shareDBManager().deleteHistoryWithEntityId(entityId, entityType);
}

bool ZQUserManager::checkPlayAudioIsFromLocal(qint64 entityId, qint64 entityType, qint64 audioId) const {
  return ZQDBManager::shareDBManager().checkAudioIsLocal(entityId, entityType, audioId);
}

bool ZQUserManager::checkHistoryRecordNeedSync() const {
  // Both tests are needed, because an anonymous user can hold a token of its own after
  // registration.
  if (token().isEmpty() || activeUserId() == kAnonymousUserId) return false;
  return nowSeconds() - UserDefaults::standard().doubleForKey(kHistoryTimeKey) > 86400;
}

void ZQUserManager::transformWithPlayHistory(const ZQPlayHistory* history,
                                             const PlayEntityCompletion& completion) const {
  if (!completion) return;
  // The records are built from the history row alone, without the database or the network, so
  // fields that the row does not carry keep their defaults.
  if (history && history->entityType == ZQPlayerEntityBook) {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = history->entityId;
    detail->setName(history->title);
    detail->setCover(history->cover);
    detail->setAuthor(history->author);
    detail->setAnnouncer(history->announcer);
    detail->sections = history->audioCount;
    detail->enterPlayType = history->enterType;
    auto section = std::make_shared<ZQSection>();
    section->sBookId = history->entityId;
    section->sId = history->audioId;
    section->section = history->audioIndex;
    section->playTime = history->progress;
    completion(detail, section);
    return;
  }
  if (history && history->entityType == ZQPlayerEntityProgramme) {
    auto programme = std::make_shared<ZQProgramme>();
    programme->pId = history->entityId;
    programme->name = history->title;
    programme->cover = history->cover;
    // For a programme the row's author goes into the nickname, whereas a book takes it as its
    // author.
    programme->nickName = history->author;
    programme->announcer = history->announcer;
    programme->sections = history->audioCount;
    auto audio = std::make_shared<ZQProgrammeAudio>();
    audio->aId = history->audioId;
    audio->section = history->audioIndex;
    audio->playTime = history->progress;
    completion(programme, audio);
    return;
  }
  // A null history or another entity type still gets its call, with two nulls, so the caller is
  // not left waiting.
  completion(nullptr, nullptr);
}

}  // namespace zq
