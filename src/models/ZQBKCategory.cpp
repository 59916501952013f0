/*
 * Reads book categories from a reply and writes one back as a JSON object for storage; the parsing
 * of a single category is left to the shared categoryWithDic template.
 */
#include "models/ZQBKCategory.h"

#include "models/ReplyReading.h"

namespace zq {

ZQOptionalList<ZQBKCategory> ZQBKCategory::getBKCategoryListWithDataSource(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  const auto list = read::array(*object, QLatin1String("typeList"));
  if (!list || list->isEmpty()) return std::nullopt;
  ZQList<ZQBKCategory> categories;
  for (const QJsonValue& element : *list) {
    // Other kinds are skipped, so a non-empty array without objects gives an empty list, not
    // nullopt.
    if (element.isObject()) categories.append(getBKCategoryWithDic(element.toObject()));
  }
  return categories;
}

std::shared_ptr<ZQBKCategory> ZQBKCategory::getBKCategoryWithDic(const QJsonObject& dict) {
  return categoryWithDic<ZQBKCategory>(dict);
}

QJsonObject ZQBKCategory::objectOfBKCategory() const {
  // Writes an absent text as an empty one, so the stored object holds strings under these keys.
  auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
  return QJsonObject{{QStringLiteral("id"), cId},
                     {QStringLiteral("name"), text(cName)},
                     {QStringLiteral("cover"), text(cCover)},
                     {QStringLiteral("type"), cType},
                     {QStringLiteral("desc"), text(cDesc)}};
}

}  // namespace zq
