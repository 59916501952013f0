#pragma once
// The message centre: the active user's unread counts of private letters, comment notices
// and system notices and the new-fans figure, polled from the service every three hours
// while the app is active; the cached lists of letter sessions and the newest notices; and
// the in-app bar that announces new letters and system notices. Main thread only.
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class Timer;
class ZQChatSession;
class ZQCommentNotice;
class ZQSystemNotice;

// Posted (no object) when letters or comment notices are unread after a poll or a check,
// after a login change, and by the screens that want the badge looked at again.
inline constexpr const char* kZQMessageCenterNotificationHasNewUnreadMessage =
    "ZQMessageCenterNotificationHasNewUnreadMessage";
// Posted (no object) on every assignment of one of the three unread counts.
inline constexpr const char* kZQMessageCenterUnreadMessageCountUpdated = "ZQMessageCenterUnreadMessageCountUpdated";
// Posted (the centre) when a poll reported something new, with the four counts below.
inline constexpr const char* kZQMessageCenterNotificationHasUnreadMessage = "ZQMessageCenterNotificationHasUnreadMessage";
// Posted after every successful poll (the centre) and every check (no object).
inline constexpr const char* kZQMessageCenterNotificationNewFansNotification =
    "ZQMessageCenterNotificationNewFansNotification";
inline constexpr const char* kZQMessageCenterNotificationChatSessionListDidUpdate =
    "ZQMessageCenterNotificationChatSessionListDidUpdate";
inline constexpr const char* kZQMessageCenterNotificationSystemNoticeDidUpdate =
    "ZQMessageCenterNotificationSystemNoticeDidUpdate";
inline constexpr const char* kZQMessageCenterNotificationCommentNoticeDidUpdate =
    "ZQMessageCenterNotificationCommentNoticeDidUpdate";
inline constexpr const char* kNoticeUnreadChatSessionCountKey = "kNoticeUnreadChatSessionCountKey";
inline constexpr const char* kNoticeUnreadSystemNoticeCountKey = "kNoticeUnreadSystemNoticeCountKey";
inline constexpr const char* kNoticeUnreadCommentNoticeCountKey = "kNoticeUnreadCommentNoticeCountKey";
inline constexpr const char* kNoticeUnreadFansNoticeCountKey = "kNoticeUnreadFansNoticeCountKey";

// Shows the in-app bar; the screens install it at start-up (the centre sits below them).
class ZQNotificationBarPresenter {
 public:
  virtual ~ZQNotificationBarPresenter() = default;
  // The bar reads the name, coloured, followed by `letter`.
  virtual void showWithLetter(const QString& letter, const QString& name) = 0;
  virtual void showWithMassage(const QString& text) = 0;
};
void setNotificationBarPresenter(std::shared_ptr<ZQNotificationBarPresenter> presenter);

class ZQMessageCenter : public QObject {
 public:
  static constexpr qint64 kPollingIntervalSeconds = 10800;
  static constexpr double kDueSeconds = 1800;
  static constexpr qint64 kSessionPageSize = 10;
  static constexpr qint64 kCommentPageSize = 10;
  static constexpr qint64 kSystemPageSize = 15;

  static ZQMessageCenter& shareMessageCenter();

  // The active user's three unread counts from the message tables (no count-updated post);
  // empties the cached lists.
  void initMessageUnreadCount();

  // ---- counts (each setter posts "ZQMessageCenterUnreadMessageCountUpdated") ----
  qint64 unreadChatSession() const { return m_unreadChatSession; }
  qint64 unreadSystemNotice() const { return m_unreadSystemNotice; }
  qint64 unreadCommentNotice() const { return m_unreadCommentNotice; }
  qint64 unreadNewFans() const { return m_unreadNewFans; }
  void setUnreadChatSession(qint64 count);
  void setUnreadSystemNotice(qint64 count);
  void setUnreadCommentNotice(qint64 count);
  void setUnreadNewFans(qint64 count) { m_unreadNewFans = count; }
  // The three unread counts added up, held at the 64-bit limits.
  qint64 unreadTotal() const;

  // New messages arrived since the user last went to them.
  bool messageIsNewUpdate() const { return m_messageIsNewUpdate; }
  void setMessageIsNewUpdate(bool isNew) { m_messageIsNewUpdate = isNew; }
  // The last poll reported more unread letters than were counted.
  bool showLetterNotificationBar() const { return m_showLetterNotificationBar; }
  void setShowLetterNotificationBar(bool show) { m_showLetterNotificationBar = show; }

  ZQList<ZQChatSession>& chatSessions() { return m_chatSessions; }
  ZQList<ZQSystemNotice>& systemNotices() { return m_systemNotices; }
  ZQList<ZQCommentNotice>& commentNotices() { return m_commentNotices; }

  // ---- polling ----
  // One server poll; without a stored token it does nothing and calls neither block.
  void getUnreadMessageFromServerComplete(std::function<void(ZQMessageCenter&)> complete,
                                          std::function<void(const ZQErrorPtr&)> failure);
  void checkUnreadMessage();
  // Whether the stamp of `type` (1 "launch_App", 2 "mine_VC", 3 "mine_Msg", 4 "mine_chat")
  // is due (missing or 1800 s old); a due stamp is renewed, and type 2 polls first.
  bool checkGetMessageDataWithType(qint64 type);
  void startupMessagePolling();
  void pauseMessagePolling();
  void endMessagePolling();
  void sendMessageRequest();
  Timer* msgTimer() const { return m_msgTimer.get(); }

  // ---- lists ----
  void loadChatSessionFromCacheWithCompleteBlock(std::function<void(ZQMessageCenter&)> complete,
                                                 std::function<void(const ZQErrorPtr&)> failure);
  void loadChatSessionNewestOrHistory(bool newest, std::function<void(ZQMessageCenter&, qint64 count)> complete,
                                      std::function<void(const ZQErrorPtr&)> failure);
  void calculateChatSessionListUnreadCount();
  void cleanChatSessionUnreadMessage(const std::shared_ptr<ZQChatSession>& session);
  void deleteChatSession(const std::shared_ptr<ZQChatSession>& session, std::function<void(ZQMessageCenter&)> complete,
                         std::function<void(const ZQErrorPtr&)> failure);
  void loadSystemNoticeHeadOrTail(bool head);
  void loadCommentNoticeHeadOrTail(bool head);
  void showNotificationBarWithNewSession(const ZQList<ZQChatSession>& sessions);

  // The in-app alert preference of the active user ("<id>_is_recieve_msg").
  static QString receiveMessageKey(qint64 userId);
  static bool isReceiveMessageOn();
  // The letter bar only for a logged-in user; the message bar for anybody.
  static void showNotificationBarWithLetter(const QString& letter, const QString& name);
  static void showNotificationBarWithMessage(const QString& text);

  // Starts over as at launch: no timer, counts 0, lists empty, marks cleared.
  void resetState();

 private:
  ZQMessageCenter();
  void onHasUnreadMessageNotification(const std::optional<QVariantMap>& userInfo);
  void anotherUserLoginNotification();
  void createPollingTimer();

  qint64 m_unreadChatSession = 0;
  qint64 m_unreadSystemNotice = 0;
  qint64 m_unreadCommentNotice = 0;
  qint64 m_unreadNewFans = 0;
  bool m_messageIsNewUpdate = false;
  bool m_showLetterNotificationBar = false;
  ZQList<ZQChatSession> m_chatSessions;
  ZQList<ZQSystemNotice> m_systemNotices;
  ZQList<ZQCommentNotice> m_commentNotices;
  std::shared_ptr<Timer> m_msgTimer;
};

}  // namespace zq
