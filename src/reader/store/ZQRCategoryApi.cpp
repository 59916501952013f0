/*
 * Builds the query for one level of the category tree and turns the reply's "list" into category
 * records, carried as QVariants in `datas` and unpacked again by categories().
 */
#include "reader/store/ZQRCategoryApi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

std::optional<QVariantMap> ZQRCategoryApi::roughArgument() const {
  // Just one of the two id keys is sent: type 0 gives "fid", type 1 or 5 gives "sid".
  return QVariantMap{{type == 0 ? QStringLiteral("fid") : QStringLiteral("sid"), categoryId},
                     {QStringLiteral("open"), fold}};
}

bool ZQRCategoryParser::parseWithAPI(const ZQRRequest& api) {
  if (!dynamic_cast<const ZQRCategoryApi*>(&api)) return true;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRCategoryParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  if (!list.isArray()) return false;
  QVariantList categories;
  for (const QJsonValue& entry : list.toArray()) {
    if (!entry.isObject()) continue;
    // No initialize here, so a missing name stays a null QString at this level, whereas the nested
    // sub-categories get empty texts.
    auto category = std::make_shared<ZQRCategory>();
    category->setPropertyValueFromDict(entry.toObject());
    categories.append(QVariant::fromValue(category));
  }
  setDatas(categories);
  return true;
}

QList<ZQRCategoryPtr> ZQRCategoryParser::categories() const {
  QList<ZQRCategoryPtr> out;
  for (const QVariant& v : datas())
    if (auto category = v.value<ZQRCategoryPtr>()) out.append(category);
  return out;
}

}  // namespace zq
