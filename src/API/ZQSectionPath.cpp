#include "API/ZQSectionPath.h"

#include "models/ReplyReading.h"

namespace zq {

void ZQSectionPath::initWithDict(const QJsonObject& dict) {
  sectionId = read::int64(dict, QLatin1String("id"));
  sectionIndex = read::int64(dict, QLatin1String("section"));
  path = read::text(dict, QLatin1String("path"));
  type = read::int64(dict, QLatin1String("type"));
  attach = read::text(dict, QLatin1String("attach"));
  if (path.isNull()) path = QLatin1String("");
  if (attach.isNull()) attach = QLatin1String("");
}

std::shared_ptr<ZQSectionPath> ZQSectionPath::sectionPathWithDict(const QJsonObject& dict) {
  return std::make_shared<ZQSectionPath>(dict);
}

ZQOptionalList<ZQSectionPath> ZQSectionPath::sectionPathsWithDicts(const QJsonArray& dicts) {
  if (dicts.isEmpty()) return std::nullopt;
  ZQList<ZQSectionPath> paths;
  paths.reserve(dicts.size());
  for (const QJsonValue& element : dicts) {
    if (element.isObject()) paths.append(sectionPathWithDict(element.toObject()));
  }
  return paths;
}

}  // namespace zq
