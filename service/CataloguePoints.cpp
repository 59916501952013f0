// The points of the demo accounts: the goods points buy (the catalogue's "pointGoods"),
// an exchange that spends the account's points (the account book's, Ledger.h) and is kept
// as a redeem record, the redeem records twenty a page, newest first, and the balance and
// sign-in state in the extra information. Other tokens are left to the fixtures.
#include "CatalogueService.h"
#include "WorldClock.h"

#include <QDateTime>

namespace zqs {

using namespace demo;

namespace {

std::optional<qint64> pointsNumber(const Params& params, const char* key) {
  bool ok = false;
  const qint64 value = QString::fromStdString(paramValue(params, key)).toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

QJsonObject pointsEnvelope(int status = 0, const QString& msg = QStringLiteral("成功")) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

}  // namespace

CatalogueService::Reply CatalogueService::pointGoods(const Params& p) const {
  if (!account(paramValue(p, "token"))) return std::nullopt;
  QJsonObject reply = pointsEnvelope();
  reply.insert(QStringLiteral("list"), m_catalogue.pointGoods);
  return reply;
}

CatalogueService::Reply CatalogueService::pointSwap(const Params& p) {
  const std::string token = paramValue(p, "token");
  if (!account(token)) return std::nullopt;
  const std::optional<qint64> id = pointsNumber(p, "id");
  const std::optional<qint64> price = pointsNumber(p, "point");
  QJsonObject item;
  for (const QJsonValue& group : m_catalogue.pointGoods) {
    for (const QJsonValue& v : group.toObject().value(QLatin1String("subList")).toArray()) {
      if (id && v.toObject().value(QLatin1String("id")).toInteger() == *id) item = v.toObject();
    }
  }
  if (item.isEmpty()) return pointsEnvelope(1, QStringLiteral("兑换的物品不存在"));
  const qint64 cost = item.value(QLatin1String("point")).toInteger();
  if (!price || *price != cost) return pointsEnvelope(2, QStringLiteral("兑换所需积分已变更，请刷新后重试"));
  std::lock_guard lock(m_mutex);
  PointsAccount& points = m_points[token];
  const std::string request = paramValue(p, "reqId");
  // The same exchange sent again is answered as before and spends nothing more.
  if (!request.empty() && points.requests.count(request)) return pointsEnvelope(0, QStringLiteral("兑换成功"));
  if (!m_ledger.spendPoints(token, cost)) return pointsEnvelope(3, QStringLiteral("积分不足"));
  if (!request.empty()) points.requests.insert(request);
  points.redeemed.push_back({item.value(QLatin1String("id")).toInteger(), item.value(QLatin1String("name")).toString(), cost,
                             worldNowMSecs()});
  return pointsEnvelope(0, QStringLiteral("兑换成功"));
}

CatalogueService::Reply CatalogueService::pointRecords(const Params& p) const {
  const std::string token = paramValue(p, "token");
  // Only the redeem records are the run's; what the account earned is the fixtures'.
  if (!account(token) || paramValue(p, "type") != "2") return std::nullopt;
  const qint64 page = std::max<qint64>(1, pointsNumber(p, "pageNum").value_or(1));
  const qint64 size = std::clamp<qint64>(pointsNumber(p, "pageSize").value_or(20), 1, 100);
  QJsonArray list;
  {
    std::lock_guard lock(m_mutex);
    const auto it = m_points.find(token);
    if (it != m_points.end()) {
      const std::vector<Redeemed>& all = it->second.redeemed;
      const qint64 total = static_cast<qint64>(all.size());
      for (qint64 i = (page - 1) * size; i < std::min(total, page * size); ++i) {
        const Redeemed& r = all[static_cast<size_t>(total - 1 - i)];
        list.append(QJsonObject{{QStringLiteral("id"), r.id},
                                {QStringLiteral("entityName"), r.name},
                                {QStringLiteral("point"), r.point},
                                {QStringLiteral("createTime"), r.time}});
      }
    }
  }
  QJsonObject reply = pointsEnvelope();
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

CatalogueService::Reply CatalogueService::extraInfo(const Params& p) const {
  const std::string token = paramValue(p, "token");
  const Person* user = account(token);
  // Type 1 (the social bindings) is the fixtures'.
  if (!user || pointsNumber(p, "type").value_or(0) != 0) return std::nullopt;
  QJsonObject data = user->extInfo;
  const Ledger::Balance balance = m_ledger.balance(token);
  data.insert(QStringLiteral("point"), balance.points);
  data.insert(QStringLiteral("sign"), m_ledger.signedToday(token) ? 1 : 0);
  QJsonObject reply = pointsEnvelope();
  reply.insert(QStringLiteral("data"), data);
  return reply;
}

}  // namespace zqs
