/*
 * Keeps, per login token, an in-memory account of coins, tickets, points, membership and mission
 * progress, and answers the trade and points actions of a service from it. A demo account must be
 * opened with open() before answer() or amend() deal with its token. Money moves in two steps: an
 * order is first stored as pending, then a store report (storePayment) or a coin payment (coinPay,
 * through pay) settles it. amend() takes the other direction and writes the account's figures into
 * replies that were made elsewhere. All accounts share one mutex, and the callbacks are copied
 * under it but called after it is released.
 */
#include "Ledger.h"

#include "WorldClock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace zqs {

namespace {

// The "type" parameter of an order is compared with 5, 23, 28 and 29; any other type is left
// unanswered.
constexpr qint64 kLedgerRechargeType = 5;
constexpr qint64 kLedgerMembershipType = 23;
// The product is 86400000, which still fits in an int before it is widened.
constexpr qint64 kLedgerDayMs = 24 * 3600 * 1000;
constexpr qint64 kLedgerBookTipType = 28;
constexpr qint64 kLedgerProgrammeTipType = 29;
// The Task constants are compared with a mission's "id", the PublishType ones with its
// "publishType" and the MissionType ones with its "type", so equal numbers in different groups
// would not clash.
constexpr qint64 kLedgerSignTask = 6;
constexpr qint64 kLedgerSignPoints = 5;
constexpr int kLedgerSignPublishType = 47;
constexpr qint64 kLedgerCommentTask = 7;
constexpr qint64 kLedgerShareTask = 8;
constexpr int kLedgerRechargePublishType = 42;
constexpr int kLedgerTimedPagePublishType = 43;
constexpr int kLedgerAdMissionType = 3;
constexpr int kLedgerOnceMissionType = 2;  // 新手任务: done once; the others are the day's
constexpr int kLedgerProfilePublishType = 39;
constexpr int kLedgerSocialPublishType = 41;
constexpr int kLedgerPartnerPublishType = 48;
// A demo account's ticket stays valid for the whole of the year after the run's.
const qint64 kLedgerTicketDeadline =
    worldDateTime(QDate(worldToday().year() + 1, 12, 31), QTime(23, 59, 59)).toMSecsSinceEpoch();

// Status 0 is success, and amend() touches a reply only when it finds that 0. Refusals use the
// same shape with another status, such as 2 for a bad parameter or 5 for too few coins.
QJsonObject ledgerEnvelope(int status = 0, const QString& msg = QStringLiteral("成功")) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

std::optional<qint64> ledgerNumber(const Params& params, const char* key) { return paramInteger(params, key); }

qint64 ledgerNow() { return worldNowMSecs(); }

// The message of a tip order: its "attach" is a JSON object with "leaveMsg", or empty.
QString tipMessage(const std::string& attach) {
  if (attach.empty()) return QString();
  // Text that does not parse gives a null document, which is not an object, so a malformed
  // attachment ends as an empty message instead of failing the order. The message is cut to 200
  // UTF-16 units.
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(attach));
  return document.isObject() ? document.object().value(QStringLiteral("leaveMsg")).toString().left(200) : QString();
}

// Page `page` (from 1) of `size` of a list kept oldest first, newest first.
template <typename T, typename Row>
QJsonArray ledgerNewestPage(const std::vector<T>& all, qint64 page, qint64 size, Row row) {
  QJsonArray list;
  const qint64 total = static_cast<qint64>(all.size());
  // Both figures come from the client: a page below 1 becomes 1, and a size outside 1 to 100 is
  // brought to the nearer bound.
  page = std::max<qint64>(page, 1);
  size = std::clamp<qint64>(size, 1, 100);
  // The index is mirrored from the end. With 5 entries, page 2 of size 2 runs i = 2 and 3 and so
  // reads elements 2 and 1; page 4 starts at i = 6 and stays empty.
  for (qint64 i = (page - 1) * size; i < std::min(total, page * size); ++i) list.append(row(all[static_cast<size_t>(total - 1 - i)]));
  return list;
}

}  // namespace

// The setters take the lock because requests copy these callbacks under it. A callback replaced
// during a request may still be called once more through such a copy.
void Ledger::setOnTip(std::function<void(const Tipped&)> onTip) {
  std::lock_guard lock(m_mutex);
  m_onTip = std::move(onTip);
}

void Ledger::setTaskList(std::function<QJsonArray(const Params&)> taskList) {
  std::lock_guard lock(m_mutex);
  m_taskList = std::move(taskList);
}

// The condition is asked for the profile and social missions alone, from missionsHolding(), with
// the lock released.
void Ledger::setMissionCondition(std::function<bool(const std::string& token, int publishType)> holds) {
  std::lock_guard lock(m_mutex);
  m_missionCondition = std::move(holds);
}

void Ledger::setTipNames(std::function<QString(qint64 orderType, qint64 entityId)> tipNames) {
  std::lock_guard lock(m_mutex);
  m_tipNames = std::move(tipNames);
}

// Replaces what was set for this user before. The entries must be oldest first, since earnedList()
// puts them in front of the account's own and reads the whole from the end.
void Ledger::setEarnedBefore(qint64 userId, std::vector<Earned> earned) {
  std::lock_guard lock(m_mutex);
  m_earnedBefore[userId] = std::move(earned);
}

// Opening a token again starts it afresh: orders, records, sign-ins and missions kept under it are
// dropped. Negative starting figures count as 0, and no ticket is made unless the ticket amount is
// positive.
void Ledger::open(const std::string& token, qint64 userId, const Balance& start) {
  std::lock_guard lock(m_mutex);
  Account& a = m_accounts[token];
  a = Account{};
  // This flag is what isAccount() looks at; accounts that account() creates by itself lack it.
  a.demo = true;
  a.userId = userId;
  a.coinTenths = std::max<qint64>(0, start.coinTenths);
  a.points = std::max<qint64>(0, start.points);
  if (start.tickets > 0) {
    a.tickets.push_back({userId * 100 + 1, start.tickets, start.tickets, kLedgerTicketDeadline, QStringLiteral("新用户礼包")});
  }
}

bool Ledger::isTestAccount(const std::string& token) { return token.rfind("tok-rpay-", 0) == 0; }

// Uses find so that asking about an unknown token does not create an account for it.
bool Ledger::isAccount(const std::string& token) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_accounts.find(token);
  return it != m_accounts.end() && it->second.demo;
}

// Finds the account or creates it, so the caller must hold m_mutex and even a plain balance query
// may add an entry. The figures of a test account are read from its token:
// "tok-rpay-500-300-200d7" starts with 50 coins (500 tenths), a ticket of 300 fen and one of 200
// fen that ends in 7 days. Any other unknown token starts empty.
Ledger::Account& Ledger::account(const std::string& token) {
  const auto it = m_accounts.find(token);
  if (it != m_accounts.end()) return it->second;
  Account a;
  const QStringList parts = QString::fromStdString(token).split(QLatin1Char('-'));
  if (isTestAccount(token) && parts.size() >= 4) {
    // toLongLong() gives 0 for text that is no number, so a malformed figure means no coins rather
    // than an error.
    a.coinTenths = std::max<qint64>(0, parts.at(2).toLongLong());
    const qint64 tickets = std::max<qint64>(0, parts.at(3).toLongLong());
    if (tickets > 0) a.tickets.push_back({1, tickets, tickets, kLedgerTicketDeadline, QStringLiteral("新用户礼包")});
    // Further tickets: "<fen>d<days>", each ending that many days from now.
    static const QRegularExpression further(QStringLiteral("^(\\d{1,9})d(\\d{1,4})$"));
    for (qsizetype i = 4; i < parts.size(); ++i) {
      // The pattern allows at most 9 digits of fen and 4 of days, which keeps both numbers and the
      // deadline well within 64 bits. A part that does not match, or has 0 fen, is skipped.
      const QRegularExpressionMatch m = further.match(parts.at(i));
      const qint64 fen = m.hasMatch() ? m.captured(1).toLongLong() : 0;
      if (fen <= 0) continue;
      const qint64 deadline = ledgerNow() + m.captured(2).toLongLong() * 24 * 3600 * 1000;
      // The id is the ticket's place in the list, counted from 1, so the numbering has no gap when
      // a part was skipped or the first ticket was left out.
      a.tickets.push_back({qint64(a.tickets.size()) + 1, fen, fen, deadline, QStringLiteral("活动赠送")});
    }
  }
  return m_accounts.emplace(token, std::move(a)).first->second;
}

qint64 Ledger::ticketTotal(const Account& a) {
  qint64 sum = 0;
  for (const Ticket& t : a.tickets) sum += t.balance;
  return sum;
}

Ledger::Balance Ledger::balance(const std::string& token) {
  std::lock_guard lock(m_mutex);
  const Account& a = account(token);
  return {a.coinTenths, ticketTotal(a), a.points};
}

// Previews a payment that uses tickets first, without taking anything or checking that the coins
// suffice: 100 fen against 30 fen of tickets gives 30 and 70. The lock is released on return, so
// pay() works the division out again for itself.
Ledger::Paid Ledger::split(const std::string& token, qint64 fen) {
  std::lock_guard lock(m_mutex);
  const qint64 tickets = std::min(ticketTotal(account(token)), std::max<qint64>(0, fen));
  return {tickets, std::max<qint64>(0, fen) - tickets};
}

// Takes the whole amount or nothing. One fen equals one tenth of a coin, so the rest after tickets
// is taken from coinTenths one for one. The consumption is recorded in the same locked section,
// and a negative amount counts as 0.
std::optional<Ledger::Paid> Ledger::pay(const std::string& token, qint64 fen, bool ticketsFirst, const QString& name,
                                        const QString& remark) {
  std::lock_guard lock(m_mutex);
  Account& a = account(token);
  fen = std::max<qint64>(0, fen);
  Paid paid;
  paid.fromTickets = ticketsFirst ? std::min(ticketTotal(a), fen) : 0;
  paid.fromCoins = fen - paid.fromTickets;
  // This test has to come before the first change, because nothing below is rolled back.
  if (paid.fromCoins > a.coinTenths) return std::nullopt;
  // The ticket that ends first is spent first.
  std::vector<Ticket*> order;
  // Pointers are sorted instead of the tickets themselves, so the account keeps its own ticket
  // order for ticketList(). Nothing may be added to a.tickets while they are in use.
  for (Ticket& t : a.tickets) order.push_back(&t);
  std::stable_sort(order.begin(), order.end(), [](const Ticket* x, const Ticket* y) { return x->deadline < y->deadline; });
  qint64 left = paid.fromTickets;
  for (Ticket* t : order) {
    // With tickets of 50 and 40 fen and 70 to take, the earlier one gives 50 and the later one 20;
    // after that left is 0 and further tickets give nothing.
    const qint64 take = std::min(t->balance, left);
    t->balance -= take;
    left -= take;
  }
  a.coinTenths -= paid.fromCoins;
  a.consumptions.push_back({nextOrderNo('C'), name, remark, paid.fromCoins, fen, QStringLiteral("coin"), 1, ledgerNow()});
  return paid;
}

// Amounts of 0 or less are ignored before the lock is taken, so neither the points nor the list of
// earnings can show an empty or negative award.
void Ledger::award(const std::string& token, qint64 points, const QString& name) {
  if (points <= 0) return;
  std::lock_guard lock(m_mutex);
  Account& a = account(token);
  a.points += points;
  // The record counter is shared by all accounts, so ids handed out here do not repeat between
  // them.
  a.earned.push_back({m_nextRecord++, name, points, ledgerNow()});
}

bool Ledger::spendPoints(const std::string& token, qint64 points) {
  std::lock_guard lock(m_mutex);
  Account& a = account(token);
  // A negative amount is refused because subtracting it would add points. Spending leaves no entry
  // in the list of earned points.
  if (points < 0 || a.points < points) return false;
  a.points -= points;
  return true;
}

bool Ledger::signedToday(const std::string& token) {
  std::lock_guard lock(m_mutex);
  return account(token).signedDays.count(worldToday().toJulianDay()) > 0;
}

// Builds the kind letter, the date and a counter padded to six digits: with the counter at 7 on 9
// March 2025, kind 'C' gives "C20250309000007". The counter is shared by all kinds and does not
// restart with the day. The caller must hold m_mutex, since the counter is changed here.
std::string Ledger::nextOrderNo(char kind) {
  return kind + QStringLiteral("%1%2").arg(worldToday().toString(QStringLiteral("yyyyMMdd"))).arg(m_nextOrder++, 6, 10, QLatin1Char('0')).toStdString();
}

bool Ledger::isMember(const std::string& token) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_accounts.find(token);
  return it != m_accounts.end() && it->second.memberUntil > ledgerNow();
}

// Looks the user up by id among the demo accounts, for callers that have no token. The first match
// decides, and a user without an opened account is no member.
bool Ledger::isMemberUser(qint64 userId) const {
  std::lock_guard lock(m_mutex);
  const qint64 now = ledgerNow();
  for (const auto& [token, a] : m_accounts) {
    if (a.demo && a.userId == userId) return a.memberUntil > now;
  }
  return false;
}

// Writes the balances over whatever the reply held. Coins go out as whole units with one decimal,
// so 125 tenths become 12.5. Without a running membership the reply's own "feeType" and
// "timeRemaining" are left as they were.
void Ledger::putBalance(const Account& a, QJsonObject& user) {
  user.insert(QStringLiteral("fcoin"), static_cast<double>(a.coinTenths) / 10.0);
  user.insert(QStringLiteral("ticketBalance"), ticketTotal(a));
  user.insert(QStringLiteral("point"), a.points);
  const qint64 left = a.memberUntil - ledgerNow();
  if (left > 0) {
    user.insert(QStringLiteral("feeType"), 3);
    // Rounds up to whole days, so that the last hour still shows as 1 and a day plus one
    // millisecond shows as 2.
    user.insert(QStringLiteral("timeRemaining"), (left + kLedgerDayMs - 1) / kLedgerDayMs);
  }
}

// ---- Actions ---------------------------------------------------------------------------

std::optional<QJsonObject> Ledger::answer(const std::string& service, const std::string& action, const Params& params) {
  // This action names the user by "userId" and carries no token of its own, so it has to be
  // handled before the account check below.
  if (service == "integral" && action == "partnerPageVisit") {
    const std::optional<qint64> user = ledgerNumber(params, "userId");
    const std::optional<qint64> task = ledgerNumber(params, "taskId");
    if (!user || !task || !missionPageVisited(*user, *task)) return ledgerEnvelope(2, QStringLiteral("任务不存在"));
    return ledgerEnvelope();
  }
  const std::string& token = paramValue(params, "token");
  // A test account's tickets are listed too, so that a test sees which of them a payment took.
  const bool listsTickets = service == "tradeclient" && action == "ticketList";
  if (!isAccount(token) && !(listsTickets && isTestAccount(token))) return std::nullopt;
  if (service == "tradeclient" && action == "order") {
    const qint64 type = ledgerNumber(params, "type").value_or(0);
    if (type != kLedgerRechargeType && type != kLedgerMembershipType && type != kLedgerBookTipType &&
        type != kLedgerProgrammeTipType)
      return std::nullopt;
    const std::optional<qint64> fen = ledgerNumber(params, "totalFee");
    const std::optional<qint64> num = ledgerNumber(params, "num");
    if (!fen || *fen <= 0 || *fen > 100000000) return ledgerEnvelope(2, QStringLiteral("参数错误"));
    // The third figure, coins, holds coins for a recharge and days for a membership; a tip leaves
    // it 0.
    Pending pending{type, *fen, 0, QString(), false, false, 0, QString()};
    if (type == kLedgerRechargeType) {
      if (!num || *num <= 0 || *num > 10000000) return ledgerEnvelope(2, QStringLiteral("参数错误"));
      pending.coins = *num;
      pending.name = QStringLiteral("充值%1墨鲸币").arg(*num);
    } else if (type == kLedgerMembershipType) {
      // "num" days: whole months are named as the packages are (30 days a month).
      if (!num || *num <= 0 || *num > 3660) return ledgerEnvelope(2, QStringLiteral("参数错误"));
      pending.coins = *num;
      // 90 days are named as 3 months, while 45 days, not a multiple of 30, are named as days.
      pending.name = *num % 30 == 0 ? QStringLiteral("开通VIP会员%1个月").arg(*num / 30)
                                    : QStringLiteral("开通VIP会员%1天").arg(*num);
    } else {
      pending.entityId = ledgerNumber(params, "id").value_or(0);
      std::function<QString(qint64, qint64)> names;
      {
        std::lock_guard lock(m_mutex);
        // The callback is copied here and called after the scope ends, so it runs without the lock
        // and may use the ledger itself.
        names = m_tipNames;
      }
      const QString whom = names ? names(type, pending.entityId) : QString();
      const QString coins = QString::number(static_cast<double>(*fen) / 10.0);
      // Both values go into one arg() call, which fills the places in a single pass; a "%2" inside
      // the title is therefore left as text.
      pending.name = whom.isEmpty() ? QStringLiteral("打赏%1墨鲸币").arg(coins) : QStringLiteral("打赏《%1》%2墨鲸币").arg(whom, coins);
      pending.message = tipMessage(paramValue(params, "attach"));
    }
    std::lock_guard lock(m_mutex);
    Account& a = account(token);
    const std::string number =
        nextOrderNo(type == kLedgerRechargeType ? 'R' : type == kLedgerMembershipType ? 'V' : 'T');
    a.orders[number] = pending;
    const std::string& outOrderNo = paramValue(params, "outOrderNo");
    // Lets coinPay find the order by the client's own number. Using the same number again points
    // it to the newer order.
    if (!outOrderNo.empty()) a.outOrders[outOrderNo] = number;
    // A recharge is listed from the moment it is ordered, with status 0. Memberships and tips
    // enter the consumptions when they are paid.
    if (type == kLedgerRechargeType) {
      a.recharges.push_back({number, QStringLiteral("墨鲸币充值"), pending.name, *fen, *fen, QStringLiteral("appstore"), 0, ledgerNow()});
    }
    QJsonObject reply = ledgerEnvelope();
    reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("orderNo"), QString::fromStdString(number)}});
    return reply;
  }
  if (service == "tradeclient" && (action == "ClientNotifyAppstore" || action == "payCallback")) {
    const std::string& number = paramValue(params, "orderNo");
    std::lock_guard lock(m_mutex);
    Account& a = account(token);
    // Orders are looked up within the caller's account, so a number that belongs to another token
    // is not found. Tip orders are not settled by the store and are passed on unanswered as well.
    const auto it = a.orders.find(number);
    if (it == a.orders.end() || (it->second.type != kLedgerRechargeType && it->second.type != kLedgerMembershipType))
      return std::nullopt;
    if (action == "ClientNotifyAppstore") return storePayment(a, number, params);
    QJsonObject reply = ledgerEnvelope();
    // The order state is 1 when paid, 2 when closed by a failed store payment and 0 while it
    // waits.
    reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("orderNo"), QString::fromStdString(number)},
                                                     {QStringLiteral("orderState"), it->second.done     ? 1
                                                                                    : it->second.closed ? 2
                                                                                                        : 0}});
    return reply;
  }
  if (service == "tradeclient" && action == "coinPay") {
    std::string number;
    Pending tip;
    {
      std::lock_guard lock(m_mutex);
      Account& a = account(token);
      number = paramValue(params, "orderNo");
      if (number.empty()) {
        const auto out = a.outOrders.find(paramValue(params, "outOrderNo"));
        if (out != a.outOrders.end()) number = out->second;
      }
      const auto it = a.orders.find(number);
      if (it == a.orders.end() || it->second.type == kLedgerRechargeType) return std::nullopt;
      if (it->second.done) return ledgerEnvelope(8, QStringLiteral("订单已支付"));
      // Marked as paid before the money is taken, because the lock is released in between: a
      // second request for the same order then gets status 8 instead of paying twice. The order is
      // copied for the same reason, as it is used below without the lock.
      it->second.done = true;
      tip = it->second;
    }
    // pay() locks for itself, so it is called between the locked scopes. Tickets are not used
    // here, and the consumption gets a new 'C' number of its own.
    if (!pay(token, tip.fen, false, tip.name, tip.name)) {
      std::lock_guard lock(m_mutex);
      // Takes back the early mark, so that the order can be paid once there are enough coins.
      account(token).orders[number].done = false;
      return ledgerEnvelope(5, QStringLiteral("墨鲸币余额不足"));
    }
    std::function<void(const Tipped&)> onTip;
    qint64 userId = 0;
    {
      std::lock_guard lock(m_mutex);
      onTip = m_onTip;
      userId = account(token).userId;
    }
    // Told after the coins are taken and with the lock released, so the receiver may call the
    // ledger. The balance is read after it and includes what the receiver changed.
    if (onTip) onTip(Tipped{userId, tip.type, tip.entityId, tip.fen, tip.message});
    const Balance now = balance(token);
    QJsonObject reply = ledgerEnvelope();
    reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("coin"), static_cast<double>(now.coinTenths) / 10.0},
                                                     {QStringLiteral("ticketBalance"), now.tickets}});
    return reply;
  }
  if (service == "tradeclient" && action == "getOrderList") {
    std::lock_guard lock(m_mutex);
    return records(account(token), params);
  }
  if (service == "tradeclient" && action == "ticketList") {
    std::lock_guard lock(m_mutex);
    return ticketList(account(token), params);
  }
  if (service == "integral" && action == "taskEvent") {
    const qint64 taskId = ledgerNumber(params, "taskId").value_or(0);
    // Signing in keeps its own calendar of days and does not need the mission list; every other
    // task is looked up there.
    if (taskId == kLedgerSignTask) return signIn(token);
    return missionEvent(token, taskId, params);
  }
  if (service == "integral" && action == "pointRecordList") {
    if (ledgerNumber(params, "type").value_or(0) != 1) return std::nullopt;
    std::lock_guard lock(m_mutex);
    return earnedList(account(token), params);
  }
  return std::nullopt;
}

// Settles a recharge or membership from the store's report. The caller holds m_mutex and has
// checked that the order exists, since at() throws for an unknown number. A missing "resultType"
// counts as 0, which is a success.
QJsonObject Ledger::storePayment(Account& a, const std::string& number, const Params& params) {
  Pending& order = a.orders.at(number);
  if (ledgerNumber(params, "resultType").value_or(0) != 0) {
    // A report of a failed store payment closes the order; it is never paid from then on.
    if (!order.done) {
      order.closed = true;
      for (Record& r : a.recharges) {
        if (r.orderNo == number && r.status == 0) r.status = 2;
      }
    }
    return ledgerEnvelope();
  }
  if (order.done) return ledgerEnvelope(8, QStringLiteral("订单已处理"));
  if (order.closed) return ledgerEnvelope(9, QStringLiteral("订单已关闭"));
  // The order stays open here, so a later report that carries the receipt can still complete it.
  if (paramValue(params, "appParams").empty()) return ledgerEnvelope(3, QStringLiteral("支付凭证无效"));
  order.done = true;
  const qint64 now = ledgerNow();
  if (order.type == kLedgerMembershipType) {
    // Extends from the later of the current end and now: a member with 10 days left who buys 30
    // has 40, and a lapsed membership starts again from now.
    a.memberUntil = std::max(a.memberUntil, now) + order.coins * kLedgerDayMs;
    a.consumptions.push_back({number, QStringLiteral("VIP会员"), order.name, order.fen, order.fen, QStringLiteral("appstore"), 1, now});
  } else {
    // The order counts whole coins and the account tenths, so 68 coins add 680.
    a.coinTenths += order.coins * 10;
    // Dated when it is paid, and so the newest of the list.
    const auto paid = std::find_if(a.recharges.begin(), a.recharges.end(), [&](const Record& r) { return r.orderNo == number; });
    if (paid != a.recharges.end()) {
      // Copied before erase(), which invalidates the iterator. The list is shown by position and
      // not sorted by time, so the entry has to move to the end to appear first.
      Record r = *paid;
      r.status = 1;
      r.time = now;
      a.recharges.erase(paid);
      a.recharges.push_back(std::move(r));
    }
  }
  QJsonObject reply = ledgerEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("orderNo"), QString::fromStdString(number)},
                                                   {QStringLiteral("coin"), static_cast<double>(a.coinTenths) / 10.0}});
  return reply;
}

// Allows one sign-in per calendar day and reports the week and the streak in the reply. The date
// is read once and reused, so a call that runs over midnight stays with one day.
QJsonObject Ledger::signIn(const std::string& token) {
  const QDate today = worldToday();
  std::lock_guard lock(m_mutex);
  Account& a = account(token);
  if (a.signedDays.count(today.toJulianDay())) return ledgerEnvelope(2, QStringLiteral("今天已经签到过了"));
  a.signedDays.insert(today.toJulianDay());
  a.points += kLedgerSignPoints;
  a.earned.push_back({m_nextRecord++, QStringLiteral("每日签到"), kLedgerSignPoints, ledgerNow()});
  // This week's signed days (1 = Monday) and the days signed in a row up to today.
  QStringList week;
  // Julian day numbers make days plain integers, so a week or streak may cross a month or year
  // end. dayOfWeek() is 1 on Monday, which makes Monday's own offset 0.
  const qint64 monday = today.toJulianDay() - (today.dayOfWeek() - 1);
  for (qint64 day = monday; day <= today.toJulianDay(); ++day) {
    if (a.signedDays.count(day)) week << QString::number(day - monday + 1);
  }
  int streak = 0;
  // Counts back until a day is missing, and gives at least 1 because today was inserted above.
  // Signed from Sunday to Wednesday, the streak is 4 while this week's list is "1,2,3".
  for (qint64 day = today.toJulianDay(); a.signedDays.count(day); --day) ++streak;
  // The details travel as one string of "key=value" pairs separated by semicolons; "week" is
  // today's weekday and "weekNum" the comma-separated list of signed days.
  const QString attach = QStringLiteral("signDesc=连续签到%1天;signedDesc=签到成功，积分+%2;signNum=本周已签到%3天;giftCover=;week=%4;weekNum=%5")
                             .arg(streak)
                             .arg(kLedgerSignPoints)
                             .arg(week.size())
                             .arg(today.dayOfWeek())
                             .arg(week.join(QLatin1Char(',')));
  QJsonObject reply = ledgerEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("point"), kLedgerSignPoints},
                                                   {QStringLiteral("state"), 1},
                                                   {QStringLiteral("showWords"), QStringLiteral("签到成功")},
                                                   {QStringLiteral("attach"), attach}});
  return reply;
}

// ---- Missions ------------------------------------------------------------------------

namespace {

// Searches the "subList" of each group and returns a copy of the first match. A mission without an
// id reads as -1, so it cannot be mistaken for task 0, the value used when the request names none.
std::optional<QJsonObject> ledgerMission(const QJsonArray& groups, qint64 id) {
  for (const QJsonValue& group : groups) {
    for (const QJsonValue& m : group.toObject().value(QLatin1String("subList")).toArray()) {
      if (m.toObject().value(QLatin1String("id")).toInteger(-1) == id) return m.toObject();
    }
  }
  return std::nullopt;
}

}  // namespace

// Gives an empty list while no source is set, which makes each mission lookup fail as unknown. It
// locks briefly and calls the source unlocked, so callers fetch the list before they take the
// lock.
QJsonArray Ledger::taskList(const Params& params) const {
  std::function<QJsonArray(const Params&)> list;
  {
    std::lock_guard lock(m_mutex);
    list = m_taskList;
  }
  return list ? list(params) : QJsonArray();
}

// Collects the ids of the profile and social missions whose condition is met at present. The
// result is passed on to missionState(), which runs under the lock and must not call out from
// there.
std::set<qint64> Ledger::missionsHolding(const std::string& token, const QJsonArray& groups) const {
  std::function<bool(const std::string&, int)> holds;
  {
    std::lock_guard lock(m_mutex);
    holds = m_missionCondition;
  }
  std::set<qint64> holding;
  if (!holds) return holding;
  for (const QJsonValue& group : groups) {
    for (const QJsonValue& m : group.toObject().value(QLatin1String("subList")).toArray()) {
      const int kind = m.toObject().value(QLatin1String("publishType")).toInt();
      if ((kind == kLedgerProfilePublishType || kind == kLedgerSocialPublishType) && holds(token, kind)) {
        holding.insert(m.toObject().value(QLatin1String("id")).toInteger());
      }
    }
  }
  return holding;
}

// The map holds the day on which a mission was last marked. For a once-only mission any marked day
// counts; for the others yesterday's mark no longer does, so they reopen daily without any
// clearing.
bool Ledger::missionToday(const std::map<qint64, qint64>& days, const QJsonObject& mission) {
  const auto it = days.find(mission.value(QLatin1String("id")).toInteger());
  if (it == days.end()) return false;
  return mission.value(QLatin1String("type")).toInt() == kLedgerOnceMissionType || it->second == worldToday().toJulianDay();
}

// Gives 0 for open, 1 for ready to claim and 2 for done. The order of the tests matters: done
// comes first, so a condition that still holds, such as a filled-in profile, does not make a
// credited mission claimable again.
qint64 Ledger::missionState(const Account& a, const QJsonObject& mission, const std::set<qint64>& holding) const {
  const qint64 id = mission.value(QLatin1String("id")).toInteger();
  if (missionToday(a.missionsDone, mission)) return 2;
  if (mission.value(QLatin1String("publishType")).toInt() == kLedgerSignPublishType) {
    return a.signedDays.count(worldToday().toJulianDay()) ? 2 : 0;
  }
  // Done by the day's first comment or the first book share, whatever the list says.
  if (id == kLedgerCommentTask || id == kLedgerShareTask) return 0;
  if (missionToday(a.missionsReady, mission) || holding.count(id)) return 1;
  const qint64 listed = mission.value(QLatin1String("state")).toInteger();
  if (listed == 0 && mission.value(QLatin1String("publishType")).toInt() == kLedgerRechargePublishType) {
    // Any paid recharge of this account will do, whatever its date; those still waiting (0) or
    // closed (2) do not count.
    for (const Record& r : a.recharges) {
      if (r.status == 1) return 1;
    }
  }
  return listed;
}

// Marks the mission done, drops its ready mark and adds the points. It does not check whether the
// mission was done already, so the caller must do that under the same lock. A mission worth
// nothing is marked too, but leaves no entry among the earnings.
qint64 Ledger::creditMission(Account& a, const QJsonObject& mission) {
  const qint64 points = std::max<qint64>(0, mission.value(QLatin1String("point")).toInteger());
  a.missionsDone[mission.value(QLatin1String("id")).toInteger()] = worldToday().toJulianDay();
  a.missionsReady.erase(mission.value(QLatin1String("id")).toInteger());
  if (points > 0) {
    a.points += points;
    a.earned.push_back({m_nextRecord++, mission.value(QLatin1String("name")).toString(), points, ledgerNow()});
  }
  return points;
}

// Claims a mission or completes it. The list and the conditions are fetched first, without the
// lock; the state is then judged and the points are credited in one locked section, so two equal
// requests cannot both be paid.
QJsonObject Ledger::missionEvent(const std::string& token, qint64 taskId, const Params& params) {
  const QJsonArray groups = taskList(params);
  const std::optional<QJsonObject> mission = ledgerMission(groups, taskId);
  if (!mission) return ledgerEnvelope(2, QStringLiteral("任务不存在"));
  const std::set<qint64> holding = missionsHolding(token, groups);
  std::lock_guard lock(m_mutex);
  Account& a = account(token);
  const qint64 state = missionState(a, *mission, holding);
  if (state == 2) return ledgerEnvelope(2, QStringLiteral("任务已完成"));
  // A timed page and an opened ad are done by the event itself; any other mission (a
  // partner page among them) is done elsewhere first and then claimed.
  const int kind = mission->value(QLatin1String("publishType")).toInt();
  // A partner page is left out even when its type is that of an ad: it has to be visited first,
  // and missionPageVisited() then makes it claimable.
  const bool doneByEvent = kind == kLedgerTimedPagePublishType ||
                           (mission->value(QLatin1String("type")).toInt() == kLedgerAdMissionType && kind != kLedgerPartnerPublishType);
  if (state != 1 && !doneByEvent) return ledgerEnvelope(2, QStringLiteral("任务未完成"));
  const qint64 points = creditMission(a, *mission);
  QJsonObject reply = ledgerEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("point"), points},
                                                   {QStringLiteral("state"), 2},
                                                   {QStringLiteral("showWords"), QStringLiteral("已完成")},
                                                   {QStringLiteral("attach"), QString()}});
  return reply;
}

// Makes a partner mission ready to claim without giving its points, which come with the later
// taskEvent. An unknown user, or a mission of another kind, gives false.
bool Ledger::missionPageVisited(qint64 userId, qint64 taskId) {
  std::string token;
  {
    std::lock_guard lock(m_mutex);
    for (const auto& [key, a] : m_accounts) {
      if (a.demo && a.userId == userId) token = key;
    }
  }
  if (token.empty()) return false;
  // The list is asked for by token, which is why the user id had to be turned into one first. The
  // lock is released by now, as taskList() takes it itself.
  const std::optional<QJsonObject> mission = ledgerMission(taskList({{"token", token}}), taskId);
  if (!mission || mission->value(QLatin1String("type")).toInt() != kLedgerAdMissionType ||
      mission->value(QLatin1String("publishType")).toInt() != kLedgerPartnerPublishType) {
    return false;
  }
  std::lock_guard lock(m_mutex);
  Account& a = account(token);
  // A repeated visit after the claim still succeeds, but sets no new ready mark.
  if (!missionToday(a.missionsDone, *mission)) a.missionsReady[taskId] = worldToday().toJulianDay();
  return true;
}

// Type 1 lists recharges and type 2 consumptions; other types get an empty list with status 0, not
// a refusal. The caller holds m_mutex.
QJsonObject Ledger::records(const Account& a, const Params& params) const {
  const qint64 type = ledgerNumber(params, "type").value_or(0);
  QJsonObject reply = ledgerEnvelope();
  if (type != 1 && type != 2) {
    reply.insert(QStringLiteral("list"), QJsonArray());
    return reply;
  }
  const std::vector<Record>& all = type == 1 ? a.recharges : a.consumptions;
  reply.insert(QStringLiteral("list"),
               ledgerNewestPage(all, ledgerNumber(params, "pageNum").value_or(1), ledgerNumber(params, "pageSize").value_or(20),
                                [](const Record& r) {
                                  return QJsonObject{{QStringLiteral("orderNo"), QString::fromStdString(r.orderNo)},
                                                     {QStringLiteral("name"), r.name},
                                                     {QStringLiteral("remark"), r.remark},
                                                     {QStringLiteral("totalFee"), r.totalFee},
                                                     {QStringLiteral("discountTotalFee"), r.discountTotalFee},
                                                     {QStringLiteral("payType"), r.payType},
                                                     {QStringLiteral("status"), r.status},
                                                     {QStringLiteral("createTime"), r.time}};
                                }));
  return reply;
}

QJsonObject Ledger::ticketList(const Account& a, const Params& params) const {
  const qint64 kind = ledgerNumber(params, "t").value_or(0);
  const qint64 page = ledgerNumber(params, "pageNum").value_or(1);
  QJsonArray list;
  // List 1 holds what can still be spent, list 3 what is spent; nothing waits to be claimed.
  if (page <= 1) {
    for (const Ticket& t : a.tickets) {
      const bool left = t.balance > 0;
      if ((kind == 1 && left) || (kind == 3 && !left)) {
        // A ticket of 300 fen has status 1 while all 300 are left, 2 with 120 left and 7 at 0,
        // when it also moves from list 1 to list 3.
        const int status = !left ? 7 : t.balance == t.face ? 1 : 2;
        list.append(QJsonObject{{QStringLiteral("id"), t.id},
                                {QStringLiteral("balance"), t.balance},
                                {QStringLiteral("faceValue"), t.face},
                                {QStringLiteral("deadlineTime"), t.deadline},
                                {QStringLiteral("sourceName"), t.source},
                                {QStringLiteral("status"), status},
                                {QStringLiteral("helpUrl"), QStringLiteral("${BASE_URL}/help/ticket")}});
      }
    }
  }
  QJsonObject reply = ledgerEnvelope();
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

// Puts the user's earlier earnings before those of this account, so that the newest-first page
// starts with the account's own. It works on a copy, and the stored history stays as it was set.
QJsonObject Ledger::earnedList(const Account& a, const Params& params) const {
  std::vector<Earned> all;
  if (const auto before = m_earnedBefore.find(a.userId); before != m_earnedBefore.end()) all = before->second;
  all.insert(all.end(), a.earned.begin(), a.earned.end());
  QJsonObject reply = ledgerEnvelope();
  reply.insert(QStringLiteral("list"),
               ledgerNewestPage(all, ledgerNumber(params, "pageNum").value_or(1), ledgerNumber(params, "pageSize").value_or(20),
                                [](const Earned& e) {
                                  return QJsonObject{{QStringLiteral("id"), e.id},
                                                     {QStringLiteral("entityName"), e.name},
                                                     {QStringLiteral("point"), e.point},
                                                     {QStringLiteral("createTime"), e.time}};
                                }));
  return reply;
}

// ---- Replies brought up to date ---------------------------------------------------------

bool Ledger::amends(const std::string& service, const std::string& action) {
  return (service == "usercenter" && action == "ClientLogon") || (service == "userclient" && action == "ClientGetUserInfo") ||
         (service == "userclient" && action == "userExtInfo") || (service == "integral" && action == "taskList") ||
         (service == "interactclient" && action == "AddComment") || (service == "userclient" && action == "ClientAddShare");
}

// The two amended actions that can credit points to the account; the other branches of amend()
// change the reply alone.
bool Ledger::amendWrites(const std::string& service, const std::string& action) {
  return (service == "interactclient" && action == "AddComment") || (service == "userclient" && action == "ClientAddShare");
}

// Sorts the actions of answer() by whether they can change an account. payCallback counts as a
// read because it merely reports the state of an order.
ActionKind Ledger::kind(const std::string& service, const std::string& action) {
  if (service == "tradeclient" && (action == "order" || action == "ClientNotifyAppstore" || action == "coinPay"))
    return ActionKind::Write;
  if (service == "integral" && (action == "taskEvent" || action == "partnerPageVisit")) return ActionKind::Write;
  if ((service == "tradeclient" && (action == "getOrderList" || action == "ticketList" || action == "payCallback")) ||
      (service == "integral" && action == "pointRecordList"))
    return ActionKind::Read;
  return ActionKind::Unknown;
}

void Ledger::amend(const std::string& service, const std::string& action, const Params& params, QJsonObject& reply) {
  // A failed reply is left alone, and one without a status reads as -1 and counts as failed. So a
  // comment that was refused earns nothing.
  if (reply.value(QLatin1String("status")).toInt(-1) != 0) return;
  std::string token = paramValue(params, "token");
  // A login request does not have the new token yet; it is taken from the reply, and the account
  // must have been opened under it by then.
  if (service == "usercenter" && action == "ClientLogon") token = reply.value(QLatin1String("token")).toString().toStdString();
  if (!isAccount(token)) return;
  // What the comment and share missions give and which missions hold elsewhere (asked
  // before the lock is taken).
  const bool comment = service == "interactclient" && action == "AddComment";
  const bool share = service == "userclient" && action == "ClientAddShare";
  const std::optional<QJsonObject> commentMission = comment ? ledgerMission(taskList(params), kLedgerCommentTask) : std::nullopt;
  const std::optional<QJsonObject> shareMission = share ? ledgerMission(taskList(params), kLedgerShareTask) : std::nullopt;
  const std::set<qint64> holding = service == "integral" && action == "taskList"
                                       ? missionsHolding(token, reply.value(QLatin1String("list")).toArray())
                                       : std::set<qint64>();
  std::lock_guard lock(m_mutex);
  Account& a = account(token);
  if (service == "usercenter" && action == "ClientLogon") {
    putBalance(a, reply);
  } else if (service == "userclient" && action == "ClientGetUserInfo") {
    // Another user's page keeps its own figures.
    if (reply.value(QLatin1String("userId")).toInteger() == a.userId) putBalance(a, reply);
  } else if (service == "userclient" && action == "userExtInfo") {
    // Other types of this action, and replies without "data", pass through unchanged.
    if (!reply.contains(QLatin1String("data")) || ledgerNumber(params, "type").value_or(0) != 0) return;
    QJsonObject data = reply.value(QLatin1String("data")).toObject();
    data.insert(QStringLiteral("point"), a.points);
    data.insert(QStringLiteral("sign"), a.signedDays.count(worldToday().toJulianDay()) ? 1 : 0);
    reply.insert(QStringLiteral("data"), data);
  } else if (service == "integral" && action == "taskList") {
    QJsonArray groups = reply.value(QLatin1String("list")).toArray();
    // Qt's JSON values are copies, so each changed mission has to be put back into its group, the
    // group into the list and the list into the reply; leaving out one step would lose the
    // changes.
    for (qsizetype g = 0; g < groups.size(); ++g) {
      QJsonObject group = groups.at(g).toObject();
      QJsonArray missions = group.value(QLatin1String("subList")).toArray();
      for (qsizetype m = 0; m < missions.size(); ++m) {
        QJsonObject mission = missions.at(m).toObject();
        const qint64 state = missionState(a, mission, holding);
        if (mission.value(QLatin1String("publishType")).toInt() == kLedgerSignPublishType) {
          mission.insert(QStringLiteral("showWords"), state == 2 ? QStringLiteral("已签到") : QStringLiteral("签到"));
        } else if (state != mission.value(QLatin1String("state")).toInteger()) {
          mission.insert(QStringLiteral("showWords"), state == 2   ? QStringLiteral("已完成")
                                                      : state == 1 ? QStringLiteral("领取")
                                                                   : QStringLiteral("未完成"));
        }
        mission.insert(QStringLiteral("state"), state);
        missions.replace(m, mission);
      }
      group.insert(QStringLiteral("subList"), missions);
      groups.replace(g, group);
    }
    reply.insert(QStringLiteral("list"), groups);
  } else if (service == "interactclient" && action == "AddComment") {
    // When the list has a comment mission, its points replace the reply's "addPoint", and a second
    // comment that day shows 0 if the mission is a daily one. Without such a mission the reply's
    // own "addPoint" is credited below.
    if (commentMission) {
      // The comment mission's points, for the day's first comment only.
      const qint64 points = missionToday(a.missionsDone, *commentMission) ? 0 : creditMission(a, *commentMission);
      reply.insert(QStringLiteral("addPoint"), points);
      return;
    }
    const qint64 points = reply.value(QLatin1String("addPoint")).toInteger();
    if (points > 0) {
      a.points += points;
      a.earned.push_back({m_nextRecord++, QStringLiteral("发表评论"), points, ledgerNow()});
    }
  } else if (share) {
    // A book (a chapter of one, a reader's book) shared for the first time earns the share
    // mission's points; any other share nothing.
    const qint64 type = ledgerNumber(params, "entityType").value_or(0);
    const bool book = type == 1 || type == 4 || type == 20;
    // missionToday() decides what counts as first: once ever for a once-only mission, once a day
    // for another. If the list has no share mission, "addPoint" is set to 0.
    const bool first = shareMission && book && !missionToday(a.missionsDone, *shareMission);
    reply.insert(QStringLiteral("addPoint"), first ? creditMission(a, *shareMission) : 0);
  }
}

}  // namespace zqs
