/*
 * Turns the bundled JSON into provinces with nested cities and keeps the result in one list for
 * the whole process. provinces() loads it on first use, reload() replaces its contents, and
 * areaText() searches it to turn a stored code back into names. The code functions pad ids with
 * zeros, and lookups compare the padded text, not numbers.
 */
#include "account/ui/profile/ZQCityList.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cmath>
#include <optional>

#include "platform/foundation/Paths.h"

Q_LOGGING_CATEGORY(lcCityList, "zq.account.citylist")

namespace zq {

namespace {

const QString kFileName = QStringLiteral("city_list.txt");
const QString kNotFilled = QStringLiteral("尚未填写");

// Whole numbers only: an id that is a text, a fraction or out of range leaves its entry out.
std::optional<qint64> idOf(const QJsonObject& object) {
  const QJsonValue v = object.value(QLatin1String("id"));
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  // Up to 1e15 a double holds whole numbers exactly and the cast to qint64 cannot overflow. 31.0
  // passes, 31.5 does not.
  if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e15) return std::nullopt;
  return qint64(d);
}

std::optional<ZQCityListEntry> entryOf(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  const auto id = idOf(o);
  const QJsonValue name = o.value(QLatin1String("name"));
  if (!id || !name.isString()) return std::nullopt;
  return ZQCityListEntry{*id, name.toString(), {}};
}

QList<ZQCityListEntry>& shared() {
  static QList<ZQCityListEntry> list;
  return list;
}

// Kept apart from the list, because an empty list can also be the result of a failed read.
bool& loaded() {
  static bool done = false;
  return done;
}

}  // namespace

QList<ZQCityListEntry> ZQCityList::parse(const QByteArray& json) {
  QList<ZQCityListEntry> provinces;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray()) {
    qCWarning(lcCityList) << "city list unreadable:" << (doc.isNull() ? error.errorString() : QStringLiteral("not an array"));
    return provinces;
  }
  for (const QJsonValue& p : doc.array()) {
    auto province = entryOf(p);
    if (!province) continue;
    // p is known to be an object here, since entryOf() accepted it. A province whose "list" is
    // absent or not an array is kept without cities.
    const QJsonValue cities = p.toObject().value(QLatin1String("list"));
    if (cities.isArray())
      for (const QJsonValue& c : cities.toArray())
        if (auto city = entryOf(c)) province->list.append(*city);
    provinces.append(*province);
  }
  return provinces;
}

const QList<ZQCityListEntry>& ZQCityList::provinces() {
  if (!loaded()) reload();
  return shared();
}

void ZQCityList::reload() {
  // Set before reading, so a missing or malformed file is not tried again on each provinces()
  // call; only another reload() does that.
  loaded() = true;
  QFile file(Paths::resource(kFileName));
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcCityList) << "city list missing:" << file.fileName();
    // Drops what an earlier load had left, so a failed reload does not keep old entries.
    shared().clear();
    return;
  }
  shared() = parse(file.readAll());
}

QString ZQCityList::provinceCode(qint64 id) {
  const QString text = QString::number(id);
  return id < 10 ? QStringLiteral("0") + text : text;
}

QString ZQCityList::cityCode(qint64 id) {
  const QString text = QString::number(id);
  if (id < 100) return QStringLiteral("00") + text;
  if (id < 1000) return QStringLiteral("0") + text;
  return text;
}

// "310100" splits into "31" and "0100", which match province id 31 and city id 100. The first
// province with a matching code decides the result, even when its cities hold no match.
QString ZQCityList::areaText(const QString& areaId) {
  if (areaId.size() != 6) return kNotFilled;
  const QString provinceId = areaId.left(2), cityId = areaId.mid(2, 4);
  for (const ZQCityListEntry& province : provinces()) {
    if (provinceCode(province.id) != provinceId) continue;
    for (const ZQCityListEntry& city : province.list)
      if (cityCode(city.id) == cityId) return province.name + QLatin1Char(' ') + city.name;
    return province.name;
  }
  return kNotFilled;
}

}  // namespace zq
