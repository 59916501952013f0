#pragma once
// The run's account book: for every session token it serves, the coins, listening tickets
// and points the account holds, and every change of them with its record: recharges,
// purchases (chapters of audiobooks and of the reader's books, by tickets first and coins
// for the rest), tips, sign-ins and point awards. The balance the replies give, the
// records pages (recharges, consumption, tickets, points earned) and the sign-in state are
// all read from here, so every screen that asks agrees with what the run did.
//
// Money: tickets and prices are fen; coins are kept in tenths, and at the service's ratio
// of 10 coins a yuan a tenth of a coin is worth a fen, so a price in fen is also the coin
// tenths it costs.
//
// Accounts: a demo account of the catalogue (registered with `open`) starts with the
// catalogue's coins, tickets and points; `tok-rpay-<coin tenths>-<ticket fen>` starts with
// those, and with one more ticket for each further `-<fen>d<days>` (of that many fen, ending
// that many days from now; e.g. tok-rpay-0-500-100d7); any other token with nothing. A demo
// account's tickets are one ticket of their whole value, valid to the end of the next year.
// A payment spends the ticket that ends first first. The book lives in memory; the service
// keeps it across runs by replaying the writes of its journal (WorldStore.h).
//
// The actions the book answers for a demo account (answer) and the replies it brings up to
// date (amend) are listed at those functions. Thread-safe.
#include "Signature.h"
#include "WorldStore.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zqs {

class Ledger {
 public:
  struct Balance {
    qint64 coinTenths = 0;
    qint64 tickets = 0;  // fen
    qint64 points = 0;
  };
  // What one payment took.
  struct Paid {
    qint64 fromTickets = 0;  // fen
    qint64 fromCoins = 0;    // coin tenths (= fen)
  };

  // A demo account: its id, and what it starts with.
  void open(const std::string& token, qint64 userId, const Balance& start);
  bool isAccount(const std::string& token) const;
  // A `tok-rpay-…` token: an account a test sets up by its token (its tickets are listed).
  static bool isTestAccount(const std::string& token);

  Balance balance(const std::string& token);
  // Takes `fen` for `remark`: the tickets first, the coins the rest (`ticketsFirst`), or
  // the coins alone. Nothing when the coins fall short; nothing is taken then.
  std::optional<Paid> pay(const std::string& token, qint64 fen, bool ticketsFirst, const QString& name,
                          const QString& remark);
  // What a payment of `fen` would take from tickets and coins, without taking it.
  Paid split(const std::string& token, qint64 fen);
  // Points earned (a positive count) for `name`; kept as a record of the points history.
  void award(const std::string& token, qint64 points, const QString& name);
  // Spends points; false (and nothing spent) when the account has fewer.
  bool spendPoints(const std::string& token, qint64 points);
  bool signedToday(const std::string& token);
  // Whether the account holds a membership it bought that has not ended.
  bool isMember(const std::string& token) const;
  // The same for the demo account of user id `userId`; false for anyone else.
  bool isMemberUser(qint64 userId) const;

  // /zzharu/<service>/<action>.action for a demo account, or nothing:
  //   tradeclient/order type 5 (a coin recharge: "num" coins for "totalFee" fen, waiting for
  //     payment), type 23 (a membership of "num" days for "totalFee" fen) and types 28 and
  //     29 (a tip of "totalFee" fen); ClientNotifyAppstore: result type 0 with the store's
  //     receipt pays such an order once (the coins, or the membership, which runs on from
  //     the end of one still running, and its record among the purchases), any other
  //     result type closes it for good (a later receipt for it is refused);
  //     payCallback (the state of such an order: "orderState" 1 paid, 2 closed, 0 open);
  //     coinPay of a tip (coins only);
  //   tradeclient/getOrderList (type 1 recharges, 2 consumption; newest first by the time
  //     each was made or, for a recharge, paid; "pageNum",
  //     "pageSize"), ticketList ("t" 1 usable, 2 granted, 3 spent or expired; also for a
  //     test account);
  //   integral/taskEvent of the daily sign-in (taskId 6: 5 points once a day, the week's
  //     signed days) and of the other missions of the task list (below),
  //     pointRecordList type 1 (points earned, the account's history before the run and
  //     the run's, newest first).
  // Missions: a mission of the task list credits the points its row gives once, when its
  // event is reported and it is done: claimable (state 1: listed so; the first recharge's
  // mission after a recharge; a mission whose condition holds elsewhere, see
  // setMissionCondition; a partner page the account opened, see missionPageVisited), a
  // timed page (publishType 43) or an ad mission (type 3, but not a partner page). It is
  // listed finished (state 2) from then on: a mission of type 2 (新手任务) for good, any
  // other (每日任务) for its day, to be done again the next. The comment mission (task 7)
  // is done by the day's first comment and the share mission (task 8) by the first share
  // of a book (userclient/ClientAddShare with "entityType" 1, 4 or 20), each earning its
  // points in that reply's "addPoint"; another share earns nothing.
  std::optional<QJsonObject> answer(const std::string& service, const std::string& action, const Params& params);
  // Brings a reply about a demo account up to date with the book: the user records of a
  // login or a user-information reply (coins, tickets, points, and a bought membership:
  // "feeType" 3 and "timeRemaining", its days left), the extra information (points,
  // sign-in state), the task list (each mission's state), a comment's award (the comment
  // mission's points, once; the reply's own without that mission) and a share's (the
  // share mission's points, once; nothing otherwise).
  void amend(const std::string& service, const std::string& action, const Params& params, QJsonObject& reply);
  // Whether amend may change a reply of that action, and whether doing so changes the book.
  static bool amends(const std::string& service, const std::string& action);
  static bool amendWrites(const std::string& service, const std::string& action);
  // What answering the action does to the book (WorldStore.h).
  static ActionKind kind(const std::string& service, const std::string& action);

  // A tip paid in coins: who gave it, to which book (order type 28) or programme (29), how
  // many fen and with what message. Told once, after the coins are taken (outside the lock).
  struct Tipped {
    qint64 userId = 0;
    qint64 orderType = 0;
    qint64 entityId = 0;
    qint64 fen = 0;
    QString message;
  };
  void setOnTip(std::function<void(const Tipped&)> onTip);

  // The name of the book (order type 28) or programme (29) a tip is given to, empty when
  // it is unknown: a tip's record says whom it went to.
  void setTipNames(std::function<QString(qint64 orderType, qint64 entityId)> tipNames);

  // The mission groups ({"typeName","subList":[...]}) the service lists for a request's
  // parameters, as it serves them before they are amended. Asked outside the lock.
  void setTaskList(std::function<QJsonArray(const Params&)> taskList);

  // Whether the account holds what a mission of kind `publishType` asks for where the book
  // does not see it (39: the profile filled in, 41: a social account bound). Asked
  // outside the lock.
  void setMissionCondition(std::function<bool(const std::string& token, int publishType)> holds);
  // The account `userId` opened the page of partner mission `taskId` (type 3, publishType
  // 48): the mission becomes claimable. False when there is no such account or mission.
  // Also answered as the action integral/partnerPageVisit ("userId", "taskId"), the form in
  // which the service keeps such a visit with the other writes.
  bool missionPageVisited(qint64 userId, qint64 taskId);

  // Points the account `userId` earned before the run (oldest first): its points history
  // lists them before the run's.
  struct Earned {
    qint64 id = 0;
    QString name;
    qint64 point = 0;
    qint64 time = 0;  // ms since 1970
  };
  void setEarnedBefore(qint64 userId, std::vector<Earned> earned);

 private:
  struct Record {
    std::string orderNo;
    QString name;
    QString remark;
    qint64 totalFee = 0;          // recharge: fen paid; consumption: fen paid in coins
    qint64 discountTotalFee = 0;  // fen the whole purchase cost
    QString payType;
    int status = 0;
    qint64 time = 0;  // ms since 1970
  };
  struct Ticket {
    qint64 id = 0;
    qint64 face = 0;
    qint64 balance = 0;
    qint64 deadline = 0;
    QString source;
  };
  struct Pending {
    qint64 type = 0;   // 5 recharge, 23 membership, 28/29 tip
    qint64 fen = 0;
    qint64 coins = 0;  // a recharge's coins; a membership's days
    QString name;
    bool done = false;
    bool closed = false;  // the store reported its payment failed: never paid from then on
    qint64 entityId = 0;  // a tip's book or programme
    QString message;      // a tip's message
  };
  struct Account {
    bool demo = false;
    qint64 userId = 0;
    qint64 coinTenths = 0;
    qint64 points = 0;
    std::vector<Ticket> tickets;
    std::vector<Record> recharges;     // oldest first (a recharge paid moves to the end)
    std::vector<Record> consumptions;  // oldest first
    std::vector<Earned> earned;        // oldest first
    std::set<qint64> signedDays;       // julian days
    std::map<qint64, qint64> missionsDone;   // mission id → the day (julian) it was credited
    std::map<qint64, qint64> missionsReady;  // mission id → the day it was done, not yet claimed
    qint64 memberUntil = 0;            // ms since 1970; a member while it is ahead
    std::map<std::string, Pending> orders;          // order number → order
    std::map<std::string, std::string> outOrders;   // the app's order number → the order's
  };

  Account& account(const std::string& token);  // m_mutex held
  static qint64 ticketTotal(const Account& a);
  std::string nextOrderNo(char kind);
  QJsonObject signIn(const std::string& token);
  QJsonObject records(const Account& a, const Params& params) const;
  QJsonObject ticketList(const Account& a, const Params& params) const;
  QJsonObject earnedList(const Account& a, const Params& params) const;
  QJsonObject missionEvent(const std::string& token, qint64 taskId, const Params& params);
  QJsonArray taskList(const Params& params) const;
  // The ids of the missions of `groups` whose condition holds for the account (asked
  // before the lock is taken).
  std::set<qint64> missionsHolding(const std::string& token, const QJsonArray& groups) const;
  // Whether `mission` is credited (or done, to claim) for the account as of today: a daily
  // one (of any type but 2) only on the day it was.
  static bool missionToday(const std::map<qint64, qint64>& days, const QJsonObject& mission);
  // The state the account's row of `mission` shows (0 to do, 1 to claim, 2 finished);
  // `holding` as missionsHolding gives it.
  qint64 missionState(const Account& a, const QJsonObject& mission, const std::set<qint64>& holding) const;
  // Credits `mission` to the account: its points, a record of the history; m_mutex held.
  qint64 creditMission(Account& a, const QJsonObject& mission);
  static void putBalance(const Account& a, QJsonObject& user);
  QJsonObject storePayment(Account& a, const std::string& number, const Params& params);

  mutable std::mutex m_mutex;
  std::map<std::string, Account> m_accounts;
  std::function<void(const Tipped&)> m_onTip;
  std::function<QJsonArray(const Params&)> m_taskList;
  std::function<QString(qint64, qint64)> m_tipNames;
  std::function<bool(const std::string&, int)> m_missionCondition;
  std::map<qint64, std::vector<Earned>> m_earnedBefore;  // user id → history before the run
  qint64 m_nextOrder = 1;
  qint64 m_nextRecord = 1;
};

}  // namespace zqs
