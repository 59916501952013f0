/*
 * Keeps the active user's unread counts for chat sessions, system notices and comment notices, the
 * count of new fans, and the lists loaded for the first three. A repeating timer asks the server
 * for the counts; when something is unread, the reply is posted as a notification that this same
 * object observes, and that handler updates the counts and loads the matching lists. Chat sessions
 * are written to the local database and read back from it, while system and comment lists are
 * taken straight from the reply. A list reply is applied only while the user who was active at the
 * request still is. The rest of the program learns of changes through notifications, and of new
 * messages also through an optional notification bar presenter.
 */
#include "social/ZQMessageCenter.h"

#include <QDateTime>
#include <QTimeZone>
#include <limits>

#include "API/ZQGetLetterNotifyApi.h"
#include "API/ZQDelLetterApi.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQChatSession.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQSystemNotice.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "social/ZQDataManagerMessage.h"

namespace zq {

namespace {

// The active user id while nobody is logged in; session loading and the letter bar refuse to work
// for it.
constexpr qint64 kMessageAnonymousUserId = -10000;

// Held in a function-local static, so it exists from first use whatever the start order. It is
// null until setNotificationBarPresenter is called, and the show methods test for that.
std::shared_ptr<ZQNotificationBarPresenter>& messageBarPresenter() {
  static std::shared_ptr<ZQNotificationBarPresenter> presenter;
  return presenter;
}

// Adds two counts and clamps at the limits of qint64 instead of overflowing, which would be
// undefined for signed integers.
qint64 messageSaturatingAdd(qint64 a, qint64 b) {
  qint64 sum = 0;
  // Overflow needs both operands to have the same sign, so the sign of b alone tells which limit
  // was crossed: the maximum plus 1 stays the maximum.
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return sum;
}

qint64 messageActiveUserId() { return ZQUserManager::shareUserManager().activeUserId(); }

void messagePost(const char* name, QObject* object = nullptr, std::optional<QVariantMap> info = std::nullopt) {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(name), object, std::move(info));
}

// Maps a check type to the UserDefaults key holding the time of its last check. Other types give
// an empty key, which checkGetMessageDataWithType answers with "not due". The strings are stored
// keys, so changing one forgets its last time.
QString messageStampKey(qint64 type) {
  switch (type) {
    case 1: return QStringLiteral("launch_App");
    case 2: return QStringLiteral("mine_VC");
    case 3: return QStringLiteral("mine_Msg");
    case 4: return QStringLiteral("mine_chat");
    default: return QString();
  }
}

// Records the current time in seconds, the unit in which the due check and the timer's next fire
// date read it back.
void messageStamp(const QString& key) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.setDouble(Clock::current()->nowSeconds(), key);
  defaults.synchronize();
}

ZQList<ZQChatSession> messageStoredSessions() {
  return ZQDBManager::shareDBManager().queryMsgChatSessionListWithActiveUserId(messageActiveUserId());
}

}  // namespace

void setNotificationBarPresenter(std::shared_ptr<ZQNotificationBarPresenter> presenter) {
  messageBarPresenter() = std::move(presenter);
}

ZQMessageCenter& ZQMessageCenter::shareMessageCenter() {
  // Never deleted, so the `this` captured by the observers, the timer and the request blocks stays
  // valid.
  static ZQMessageCenter* center = new ZQMessageCenter;  // lives until the process ends
  return *center;
}

ZQMessageCenter::ZQMessageCenter() {
  NotificationCenter& notices = NotificationCenter::defaultCenter();
  // The poll in getUnreadMessageFromServerComplete posts this notification itself, so counts from
  // the server reach the fields through this observer and not directly.
  notices.addObserver(this, QString::fromLatin1(kZQMessageCenterNotificationHasUnreadMessage), nullptr,
                      [this](const Notification& n) { onHasUnreadMessageNotification(n.userInfo); });
  notices.addObserver(this, QString::fromLatin1(kApplicationDidBecomeActiveNotification), nullptr,
                      [this](const Notification&) { startupMessagePolling(); });
  notices.addObserver(this, QString::fromLatin1(kApplicationWillResignActiveNotification), nullptr,
                      [this](const Notification&) { pauseMessagePolling(); });
  notices.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                      [this](const Notification&) { anotherUserLoginNotification(); });
}

// Takes the three counts from the database for the active user and drops the lists of the previous
// one. The fields are set directly, so no count notification goes out from here. With the session
// list empty, the next session request starts from referId 0.
void ZQMessageCenter::initMessageUnreadCount() {
  const qint64 userId = messageActiveUserId();
  auto& db = ZQDBManager::shareDBManager();
  m_unreadChatSession = db.getUnreadChatCountWithActiveUserId(userId);
  m_unreadSystemNotice = db.getUnreadSysMsgCountWithActiveUserId(userId);
  m_unreadCommentNotice = db.getUnreadCommentCountWithActiveUserId(userId);
  m_chatSessions.clear();
  m_systemNotices.clear();
  m_commentNotices.clear();
}

// Posts the count notification on every call, even when the number is unchanged; the two setters
// below do the same.
void ZQMessageCenter::setUnreadChatSession(qint64 count) {
  m_unreadChatSession = count;
  messagePost(kZQMessageCenterUnreadMessageCountUpdated);
}

void ZQMessageCenter::setUnreadSystemNotice(qint64 count) {
  m_unreadSystemNotice = count;
  messagePost(kZQMessageCenterUnreadMessageCountUpdated);
}

void ZQMessageCenter::setUnreadCommentNotice(qint64 count) {
  m_unreadCommentNotice = count;
  messagePost(kZQMessageCenterUnreadMessageCountUpdated);
}

// New fans are not part of the total.
qint64 ZQMessageCenter::unreadTotal() const {
  return messageSaturatingAdd(messageSaturatingAdd(m_unreadChatSession, m_unreadCommentNotice), m_unreadSystemNotice);
}

// Returns to the empty state without posting anything. The timer is ended too, so polling resumes
// only when startupMessagePolling or a user change creates a new one.
void ZQMessageCenter::resetState() {
  endMessagePolling();
  m_unreadChatSession = m_unreadSystemNotice = m_unreadCommentNotice = m_unreadNewFans = 0;
  m_messageIsNewUpdate = false;
  m_showLetterNotificationBar = false;
  m_chatSessions.clear();
  m_systemNotices.clear();
  m_commentNotices.clear();
}

// ---- polling ----

void ZQMessageCenter::getUnreadMessageFromServerComplete(std::function<void(ZQMessageCenter&)> complete,
                                                         std::function<void(const ZQErrorPtr&)> failure) {
  // Without a token nothing is sent and neither block is called, so a caller must not wait for an
  // answer.
  if (ZQUserManager::shareUserManager().token().isEmpty()) return;
  getMsgUnreadMessageCountWithMsgType(
      0,
      [this, complete = std::move(complete)](qint64 system, qint64 comment, qint64 letters, qint64 fans) {
        // Runs before the numbers of this reply are stored or posted, so the block still sees the
        // earlier counts.
        if (complete) complete(*this);
        m_unreadNewFans = fans;
        messagePost(kZQMessageCenterNotificationNewFansNotification, this,
                    QVariantMap{{QString::fromLatin1(kNoticeUnreadFansNoticeCountKey), fans}});
        if (system > 0 || letters > 0 || comment > 0) {
          dispatchMain([this, system, comment, letters, fans] {
            messagePost(kZQMessageCenterNotificationHasUnreadMessage, this,
                        QVariantMap{{QString::fromLatin1(kNoticeUnreadChatSessionCountKey), letters},
                                    {QString::fromLatin1(kNoticeUnreadSystemNoticeCountKey), system},
                                    {QString::fromLatin1(kNoticeUnreadCommentNoticeCountKey), comment},
                                    {QString::fromLatin1(kNoticeUnreadFansNoticeCountKey), fans}});
            // System notices alone do not raise the "new message" flag; checkUnreadMessage draws
            // the same line.
            if (letters > 0 || comment > 0) {
              m_messageIsNewUpdate = true;
              messagePost(kZQMessageCenterNotificationHasNewUnreadMessage);
            }
          });
        }
      },
      [failure = std::move(failure)](const ZQErrorPtr& error) {
        if (failure) failure(error);
      });
}

// Applies the counts of a poll. Letters are a total that replaces the stored one when it is
// higher, whereas system and comment numbers are added. With 3 letters and 4 system notices
// stored, a reply of 5 and 2 gives 5 and 6. A key missing from the map reads as 0.
void ZQMessageCenter::onHasUnreadMessageNotification(const std::optional<QVariantMap>& userInfo) {
  if (!userInfo) return;
  const qint64 letters = userInfo->value(QString::fromLatin1(kNoticeUnreadChatSessionCountKey)).toLongLong();
  const qint64 system = userInfo->value(QString::fromLatin1(kNoticeUnreadSystemNoticeCountKey)).toLongLong();
  const qint64 comment = userInfo->value(QString::fromLatin1(kNoticeUnreadCommentNoticeCountKey)).toLongLong();
  if (letters > m_unreadChatSession) {
    // The service's count itself: should the session load fail, the badge is still right.
    setUnreadChatSession(letters);
    // Set before the system notices are loaded below, because their reply consults it: new letters
    // suppress the system notice bar.
    m_showLetterNotificationBar = true;
    loadChatSessionNewestOrHistory(true, nullptr, nullptr);
  } else {
    // Letters that did not increase cause no reload and leave the bar free for a system notice.
    m_showLetterNotificationBar = false;
  }
  if (system != 0) {
    // The count must be raised before the load, which derives its page size from it.
    setUnreadSystemNotice(messageSaturatingAdd(m_unreadSystemNotice, system));
    loadSystemNoticeHeadOrTail(true);
  }
  if (comment != 0) {
    setUnreadCommentNotice(messageSaturatingAdd(m_unreadCommentNotice, comment));
    loadCommentNoticeHeadOrTail(true);
  }
}

// Announces again what is already known, without asking the server.
void ZQMessageCenter::checkUnreadMessage() {
  if (m_unreadChatSession > 0 || m_unreadCommentNotice > 0) {
    m_messageIsNewUpdate = true;
    messagePost(kZQMessageCenterNotificationHasNewUnreadMessage);
  }
  messagePost(kZQMessageCenterNotificationNewFansNotification, nullptr,
              QVariantMap{{QString::fromLatin1(kNoticeUnreadFansNoticeCountKey), m_unreadNewFans}});
}

// Tells whether a check of this type is due and, if so, stamps it as done now, so asking again at
// once gives false. Only type 2 sends the request itself; for the others the caller acts on the
// result.
bool ZQMessageCenter::checkGetMessageDataWithType(qint64 type) {
  const QString key = messageStampKey(type);
  if (key.isEmpty()) return false;
  const double stamp = UserDefaults::standard().doubleForKey(key);
  const double now = Clock::current()->nowSeconds();
  // A stamp of 0 means no check was recorded and counts as due.
  if (stamp != 0 && now - stamp < kDueSeconds) return false;
  if (type == 2) getUnreadMessageFromServerComplete(nullptr, nullptr);
  // Stamped when the check starts, not when the server answers, so a failed request also waits for
  // the next due time.
  messageStamp(key);
  return true;
}

void ZQMessageCenter::createPollingTimer() {
  // The scheduler takes milliseconds, hence the factor 1000.
  m_msgTimer = Timer::scheduled(kPollingIntervalSeconds * 1000, true, [this](Timer&) { sendMessageRequest(); });
  // Sends the first request now instead of after a full interval.
  m_msgTimer->fire();
  // The request just made stands in for a type 2 check, which would otherwise soon send the same
  // one again.
  messageStamp(QStringLiteral("mine_VC"));
}

// Runs whenever the application becomes active. An existing timer was pushed far ahead by
// pauseMessagePolling and is given a near date again; creating a second one would double the
// requests.
void ZQMessageCenter::startupMessagePolling() {
  if (m_msgTimer) {
    if (checkGetMessageDataWithType(1)) {
      // A date in the past makes the timer fire as soon as it can.
      m_msgTimer->setFireDate(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
    } else {
      const double stamp = UserDefaults::standard().doubleForKey(QStringLiteral("launch_App"));
      // Not due yet, so the next request comes one interval after the last type 1 stamp. The sum
      // is in seconds and the date in milliseconds: with a stamp of 1000 and an interval of 60, it
      // would be 1060000.
      m_msgTimer->setFireDate(
          QDateTime::fromMSecsSinceEpoch(qint64((stamp + double(kPollingIntervalSeconds)) * 1000), QTimeZone::utc()));
    }
    return;
  }
  createPollingTimer();
}

void ZQMessageCenter::sendMessageRequest() { getUnreadMessageFromServerComplete(nullptr, nullptr); }

// Keeps the timer but moves its next firing a century ahead, so that startupMessagePolling can
// bring it back by setting a date.
void ZQMessageCenter::pauseMessagePolling() {
  if (m_msgTimer) m_msgTimer->setFireDate(Clock::current()->now().addYears(100));
}

void ZQMessageCenter::endMessagePolling() {
  // Invalidated before the pointer is dropped, so that a repeating timer does not go on firing.
  // The empty pointer is what makes the next start create a new one.
  if (m_msgTimer) m_msgTimer->invalidate();
  m_msgTimer.reset();
}

// The new user's stored counts are loaded first, so listeners to the notification read those and
// not the previous user's. A poll then follows at once, from the existing timer or a new one.
void ZQMessageCenter::anotherUserLoginNotification() {
  initMessageUnreadCount();
  m_messageIsNewUpdate = false;
  messagePost(kZQMessageCenterNotificationHasNewUnreadMessage);
  if (m_msgTimer) {
    m_msgTimer->fire();
  } else {
    createPollingTimer();
  }
}

// ---- lists ----

void ZQMessageCenter::loadChatSessionFromCacheWithCompleteBlock(std::function<void(ZQMessageCenter&)> complete,
                                                                std::function<void(const ZQErrorPtr&)> failure) {
  // Nobody logged in: the failure block gets error 2000 before this method returns, and no request
  // is made.
  if (messageActiveUserId() == kMessageAnonymousUserId) {
    if (failure) failure(std::make_shared<ZQError>(QStringLiteral("用户没有登录"), 2000));
    return;
  }
  const ZQList<ZQChatSession> stored = messageStoredSessions();
  // Stored sessions answer the call without a request; the server is asked only when the database
  // has none.
  if (!stored.isEmpty()) {
    m_chatSessions = stored;
    if (complete) complete(*this);
    return;
  }
  // Remembered now and compared in the reply, because the user may change while the request is
  // under way.
  const qint64 owner = messageActiveUserId();
  auto api = std::make_shared<ZQGetLetterNotifyApi>(QVariantMap{
      {QStringLiteral("referId"), 0}, {QStringLiteral("size"), kSessionPageSize}, {QStringLiteral("opType"), QStringLiteral("H")}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, owner, complete = std::move(complete)](ZQRequest& done) {
        const auto& page = static_cast<ZQGetLetterNotifyApi&>(done).letterList;
        if (page && !page->isEmpty() && owner == messageActiveUserId()) {
          auto& db = ZQDBManager::shareDBManager();
          // A full page replaces everything stored for the user; a shorter one is saved without
          // clearing first.
          if (page->size() >= kSessionPageSize) db.deleteMsgAllChatSessionWithActiveUserId(owner);
          db.updateMsgChatSessionListWithSessions(*page, owner);
          m_chatSessions = messageStoredSessions();
          dispatchMain([this] { messagePost(kZQMessageCenterNotificationChatSessionListDidUpdate, this); });
          showNotificationBarWithNewSession(*page);
          calculateChatSessionListUnreadCount();
        }
        // Also runs when the page was empty or the user changed, so completion does not mean that
        // the list has sessions.
        if (complete) complete(*this);
      },
      [failure = std::move(failure)](ZQRequest& done) {
        if (failure) failure(done.error() ? done.error() : ZQError::defaultNetworkError());
      });
}

// Loads sessions beyond one edge of the loaded list: "H" with the first session's msgId for newer
// ones, "T" with the last one's for older ones. An empty list or a null edge entry gives referId
// 0.
void ZQMessageCenter::loadChatSessionNewestOrHistory(bool newest,
                                                     std::function<void(ZQMessageCenter&, qint64)> complete,
                                                     std::function<void(const ZQErrorPtr&)> failure) {
  qint64 referId = 0;
  if (!m_chatSessions.isEmpty()) {
    const auto& edge = newest ? m_chatSessions.front() : m_chatSessions.back();
    referId = edge ? edge->msgId : 0;
  }
  const qint64 owner = messageActiveUserId();
  auto api = std::make_shared<ZQGetLetterNotifyApi>(QVariantMap{{QStringLiteral("referId"), referId},
                                                                {QStringLiteral("size"), kSessionPageSize},
                                                                {QStringLiteral("opType"), newest ? QStringLiteral("H") : QStringLiteral("T")}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, newest, owner, complete = std::move(complete)](ZQRequest& done) {
        const auto& page = static_cast<ZQGetLetterNotifyApi&>(done).letterList;
        const qint64 n = page ? page->size() : 0;
        // A page for a user who is no longer active is not filed under the new one.
        if (n > 0 && owner == messageActiveUserId()) {
          auto& db = ZQDBManager::shareDBManager();
          // Only a full page of newest sessions clears the stored ones. Doing so for history would
          // throw away the newer sessions already held.
          if (newest && n >= kSessionPageSize) db.deleteMsgAllChatSessionWithActiveUserId(owner);
          db.updateMsgChatSessionListWithSessions(*page, owner);
          m_chatSessions = messageStoredSessions();
          if (newest) {
            dispatchMain([this] {
              messagePost(kZQMessageCenterUnreadMessageCountUpdated);
              messagePost(kZQMessageCenterNotificationChatSessionListDidUpdate, this);
            });
            // The bar appears only for newest sessions, so scrolling back through history does not
            // announce old letters.
            showNotificationBarWithNewSession(*page);
          } else {
            dispatchMain([this] { messagePost(kZQMessageCenterNotificationChatSessionListDidUpdate, this); });
          }
          // Replaces the count reported by the service with the sum over the sessions now held.
          calculateChatSessionListUnreadCount();
        }
        // Passes the number of sessions the server sent, even if they were not stored because the
        // user changed.
        if (complete) complete(*this, n);
      },
      [failure = std::move(failure)](ZQRequest& done) {
        if (failure) failure(done.error() ? done.error() : ZQError::defaultNetworkError());
      });
}

// Sums the loaded sessions, skipping null entries, and publishes the result through the setter.
// Call it after m_chatSessions changes, or the badge keeps the old total.
void ZQMessageCenter::calculateChatSessionListUnreadCount() {
  qint64 sum = 0;
  for (const auto& session : m_chatSessions) {
    if (session) sum = messageSaturatingAdd(sum, session->unreadCount);
  }
  setUnreadChatSession(sum);
}

void ZQMessageCenter::cleanChatSessionUnreadMessage(const std::shared_ptr<ZQChatSession>& session) {
  if (!session) return;
  // Must come before the session is zeroed, or nothing would be subtracted: a total of 7 with 3
  // unread here becomes 4.
  setUnreadChatSession(messageSaturatingAdd(m_unreadChatSession, -session->unreadCount));
  session->unreadCount = 0;
  ZQDBManager::shareDBManager().updateMsgChatSessionListWithSessions({session}, messageActiveUserId());
}

void ZQMessageCenter::deleteChatSession(const std::shared_ptr<ZQChatSession>& session,
                                        std::function<void(ZQMessageCenter&)> complete,
                                        std::function<void(const ZQErrorPtr&)> failure) {
  if (!session) return;
  // The ids are copied, so the reply does not depend on the session object. The local rows go only
  // after the server accepted the deletion, and from the account that asked for it.
  const qint64 userId = session->userId;
  const qint64 owner = messageActiveUserId();
  // No "msgId": the whole conversation.
  auto api = std::make_shared<ZQDelLetterApi>(QVariantMap{{QStringLiteral("userId"), userId}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, userId, owner, complete = std::move(complete)](ZQRequest&) {
        // Goes backwards, so removing an entry does not shift those still to be visited.
        for (qsizetype i = m_chatSessions.size() - 1; i >= 0; --i) {
          if (m_chatSessions[i] && m_chatSessions[i]->userId == userId) m_chatSessions.removeAt(i);
        }
        auto& db = ZQDBManager::shareDBManager();
        db.deleteMsgChatSessionListWithUserId(userId, owner);
        db.deleteMsgChatDetailWithOtherUserId(userId, owner);
        calculateChatSessionListUnreadCount();
        if (complete) complete(*this);
      },
      [failure = std::move(failure)](ZQRequest& done) {
        if (failure) failure(done.error() ? done.error() : ZQError::defaultNetworkError());
      });
}

void ZQMessageCenter::loadSystemNoticeHeadOrTail(bool) {
  // Asks for as many notices as are unread, up to one page: 3 unread ask for 3.
  const qint64 size = m_unreadSystemNotice < kSystemPageSize ? m_unreadSystemNotice : kSystemPageSize;
  const qint64 owner = messageActiveUserId();
  getMsgSystemNoticeWithReferId(
      0, size, QStringLiteral("H"), true, true,
      [this, owner](const ZQOptionalList<ZQSystemNotice>& notices) {
        // An answer for somebody no longer active changes nothing and announces nothing.
        if (owner != messageActiveUserId()) return;
        if (notices && !notices->isEmpty()) {
          // The page replaces the list held; it is not merged with it.
          m_systemNotices = *notices;
          dispatchMain([this] {
            messagePost(kZQMessageCenterUnreadMessageCountUpdated);
            messagePost(kZQMessageCenterNotificationSystemNoticeDidUpdate, this);
          });
        }
        // Shown only if the last poll brought no new letters and the user has message notices
        // switched on.
        if (!m_showLetterNotificationBar && isReceiveMessageOn())
          showNotificationBarWithMessage(QStringLiteral("墨鲸听书给你发了新的系统通知。"));
      },
      nullptr);
}

// Replaces the held comment notices with the newest page; an empty or absent one leaves them
// alone. Unlike letters and system notices, comments show no bar.
void ZQMessageCenter::loadCommentNoticeHeadOrTail(bool) {
  getMsgCommentNotiListWithReferId(
      0, kCommentPageSize, QStringLiteral("H"),
      [this, owner = messageActiveUserId()](const ZQOptionalList<ZQCommentNotice>& notices) {
        if (owner != messageActiveUserId() || !notices || notices->isEmpty()) return;
        m_commentNotices = *notices;
        dispatchMain([this] {
          messagePost(kZQMessageCenterUnreadMessageCountUpdated);
          messagePost(kZQMessageCenterNotificationCommentNoticeDidUpdate, this);
        });
      },
      nullptr);
}

// Shows one bar for the whole page, and only if its sessions have unread letters in total, so a
// page of read conversations stays quiet.
void ZQMessageCenter::showNotificationBarWithNewSession(const ZQList<ZQChatSession>& sessions) {
  if (!isReceiveMessageOn() || sessions.isEmpty()) return;
  qint64 unread = 0;
  for (const auto& session : sessions) {
    if (session) unread = messageSaturatingAdd(unread, session->unreadCount);
  }
  if (unread <= 0) return;
  QString name = sessions.front() ? sessions.front()->userNickName : QString();
  // Names the first sender only and adds "and others" for several sessions: a first nickname "A"
  // becomes "A等人".
  if (sessions.size() > 1) name += QStringLiteral("等人");
  showNotificationBarWithLetter(QStringLiteral("给你发了私信。"), name);
}

// One setting per user: id 42 gives "42_is_recieve_msg". The spelling is part of the stored key;
// changing it would lose the choices already saved.
QString ZQMessageCenter::receiveMessageKey(qint64 userId) {
  return QStringLiteral("%1_%2").arg(QString::number(userId), QStringLiteral("is_recieve_msg"));
}

bool ZQMessageCenter::isReceiveMessageOn() {
  return ZQSettingManager::sharedSettingManager().getBoolValueByKey(receiveMessageKey(messageActiveUserId()));
}

void ZQMessageCenter::showNotificationBarWithLetter(const QString& letter, const QString& name) {
  // Private letters belong to an account, so nothing is shown while nobody is logged in.
  if (messageActiveUserId() == kMessageAnonymousUserId) return;
  if (const auto& presenter = messageBarPresenter()) presenter->showWithLetter(letter, name);
}

void ZQMessageCenter::showNotificationBarWithMessage(const QString& text) {
  if (const auto& presenter = messageBarPresenter()) presenter->showWithMassage(text);
}

}  // namespace zq
