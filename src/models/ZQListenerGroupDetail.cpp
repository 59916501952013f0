/*
 * Converts a listener group between its JSON object and the model. Reading and writing use the
 * same twelve keys, so a stored group can go back through the parser that handles replies. The
 * list form wraps that single-object parser and yields at most one group.
 */
#include "models/ZQListenerGroupDetail.h"

#include "models/ReplyReading.h"

#include <algorithm>
#include <cstdint>

namespace zq {

namespace {
using L = QLatin1String;
// Writes a null text as JSON null, because a QJsonValue made from a null QString is an empty
// string and the difference between absent and empty would be lost.
QJsonValue groupDetailText(const QString& s) { return s.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(s); }
}  // namespace

std::shared_ptr<ZQListenerGroupDetail> ZQListenerGroupDetail::listenerGroupDetailWithDict(const QJsonValue& dict) {
  const auto object = read::object(dict);
  // An empty object counts as no group, so callers do not receive one with id 0 and no name.
  if (!object || object->isEmpty()) return nullptr;
  const QJsonObject& o = *object;
  auto g = std::make_shared<ZQListenerGroupDetail>();
  g->groupId = read::int64(o, L("groupId"));
  g->groupName = read::text(o, L("groupName"));
  g->cover = read::text(o, L("cover"));
  g->typeName = read::text(o, L("typeName"));
  g->userCount = read::int64(o, L("userCount"));
  g->recommentCount = read::int64(o, L("recommentCount"));
  g->audioCount = read::int64(o, L("audioCount"));
  g->createTime = read::real(o, L("createTime"));
  g->entryType = read::uint64(o, L("entryType"));
  // The key differs from the field name here and for topicCount, read from "contentCount".
  // convertToDictWithGroupDetail has to use the same keys.
  g->groupDesc = read::text(o, L("description"));
  g->role = read::uint64(o, L("role"));
  g->topicCount = read::int64(o, L("contentCount"));
  return g;
}

std::optional<QJsonObject> ZQListenerGroupDetail::convertToDictWithGroupDetail(const ZQListenerGroupDetail* g) {
  if (!g) return std::nullopt;
  // entryType and role are unsigned, so they are capped at INT64_MAX before the cast; a larger
  // value would otherwise turn negative.
  return QJsonObject{
      {QStringLiteral("groupId"), g->groupId},
      {QStringLiteral("groupName"), groupDetailText(g->groupName)},
      {QStringLiteral("cover"), groupDetailText(g->cover)},
      {QStringLiteral("typeName"), groupDetailText(g->typeName)},
      {QStringLiteral("userCount"), g->userCount},
      {QStringLiteral("recommentCount"), g->recommentCount},
      {QStringLiteral("audioCount"), g->audioCount},
      {QStringLiteral("createTime"), g->createTime},
      // JSON numbers hold 53 bits exactly; codes beyond that are no joining mode or role.
      {QStringLiteral("entryType"), qint64(std::min<quint64>(g->entryType, quint64(INT64_MAX)))},
      {QStringLiteral("description"), groupDetailText(g->groupDesc)},
      {QStringLiteral("role"), qint64(std::min<quint64>(g->role, quint64(INT64_MAX)))},
      {QStringLiteral("contentCount"), g->topicCount},
  };
}

// Tells two empty cases apart: an array or a null gives nullopt, while an empty object gives a
// list with no groups.
ZQOptionalList<ZQListenerGroupDetail> ZQListenerGroupDetail::getListenerGroupDetailWithData(const QJsonValue& group) {
  if (!group.isObject()) return std::nullopt;
  ZQList<ZQListenerGroupDetail> groups;
  if (auto g = listenerGroupDetailWithDict(group)) groups.append(std::move(g));
  return groups;
}

}  // namespace zq
