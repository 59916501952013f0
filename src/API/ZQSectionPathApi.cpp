#include "API/ZQSectionPathApi.h"

#include <QStringList>

#include "models/ReplyReading.h"

namespace zq {

QVariantMap ZQSectionPathApi::requestParams() const {
  QStringList ids;
  ids.reserve(sectionKeys.size());
  for (qint64 id : sectionKeys) ids.append(QString::number(id));
  QVariantMap params;
  params.insert(QStringLiteral("entityType"), entityType);
  params.insert(QStringLiteral("entityId"), entityId);
  params.insert(QStringLiteral("opType"), opType);
  params.insert(QStringLiteral("sections"), QString(QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']')));
  return params;
}

bool ZQSectionPathApi::parseResponseWithJSONObject(const QJsonValue& json) {
  sectionPaths.reset();
  const auto reply = read::object(json);
  if (!reply) return true;
  if (const auto list = read::array(*reply, QLatin1String("list"))) {
    sectionPaths = ZQSectionPath::sectionPathsWithDicts(*list);
  }
  return true;
}

}  // namespace zq
