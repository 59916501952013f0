/*
 * Builds the mission groups of the points system from a JSON reply. Parsing goes down two levels
 * through the same listOf helper: the reply's "list" gives groups, and each group's "subList"
 * gives missions.
 */
#include "models/ZQMissionGroup.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "base/InternalNullExtention.h"
#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;

bool flag(const QJsonObject& o, QLatin1String key) { return ReplyValue(o.value(key)).boolValue(); }

// Object elements of `key`, each made into a record by `make`, in order.
template <class T, class Make>
ZQList<T> listOf(const QJsonObject& o, QLatin1String key, Make make) {
  // Stays empty when the key gives no array, so callers cannot tell a missing list from an empty
  // one.
  ZQList<T> out;
  const auto list = read::array(o, key);
  if (!list) return out;
  for (const QJsonValue& element : *list) {
    // Elements of other kinds are dropped, so positions can shift: an object, a number and an
    // object give two records, the second made from the third element.
    if (element.isObject()) out.append(make(element.toObject()));
  }
  return out;
}
}  // namespace

std::shared_ptr<ZQMissionSingle> ZQMissionSingle::initWithDict(const QJsonObject& dict) {
  auto m = std::make_shared<ZQMissionSingle>();
  m->missionId = read::int64(dict, L("id"));
  m->type = read::int64(dict, L("type"));
  m->state = read::int64(dict, L("state"));
  m->publishType = read::int64(dict, L("publishType"));
  m->integral = read::int64(dict, L("point"));
  m->name = read::text(dict, L("name"));
  m->desc = read::text(dict, L("desc"));
  m->publishDest = read::text(dict, L("publishValue"));
  m->showText = read::text(dict, L("showWords"));
  m->detailUrl = read::text(dict, L("helpUrl"));
  const QString attach = read::text(dict, L("attach"));
  if (attach.isEmpty()) return m;
  // The text is parsed as a document of its own. If it fails to parse or its top level is not an
  // object, object() is empty and the reads below find no keys.
  const QJsonObject a = QJsonDocument::fromJson(attach.toUtf8()).object();
  m->openUrl = read::text(a, L("openUrl"));
  m->openName = read::text(a, L("openName"));
  m->openParam = flag(a, L("openParam"));
  m->statUrl = read::text(a, L("statUrl"));
  m->statName = read::text(a, L("statName"));
  m->statParam = flag(a, L("statParam"));
  return m;
}

std::shared_ptr<ZQMissionGroup> ZQMissionGroup::initWithDict(const QJsonObject& dict) {
  auto g = std::make_shared<ZQMissionGroup>();
  g->groupName = read::text(dict, L("typeName"));
  g->missions = listOf<ZQMissionSingle>(dict, L("subList"), &ZQMissionSingle::initWithDict);
  return g;
}

ZQList<ZQMissionGroup> ZQMissionGroup::parseObjectsFromJSON(const QJsonValue& reply) {
  // toObject() yields an empty object for any other kind of value, which then has no "list".
  return listOf<ZQMissionGroup>(reply.toObject(), L("list"), &ZQMissionGroup::initWithDict);
}

}  // namespace zq
