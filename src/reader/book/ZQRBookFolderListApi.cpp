/*
 * Requests one page of book lists and turns the reply into folder records. They are held in
 * `datas` as variants, and folders() unpacks them again.
 */
#include "reader/book/ZQRBookFolderListApi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

std::optional<QVariantMap> ZQRBookFolderListApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("p"), page}, {QStringLiteral("s"), pageSize}};
}

bool ZQRBookFolderParser::parseWithAPI(const ZQRRequest& api) {
  if (!dynamic_cast<const ZQRBookFolderListApi*>(&api)) return true;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRBookFolderParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  // A missing list fails, but an empty array succeeds and clears the page.
  if (!list.isArray()) return false;
  QVariantList folders;
  for (const QJsonValue& entry : list.toArray()) {
    if (!entry.isObject()) continue;
    auto folder = std::make_shared<ZQRBookFolder>();
    // Filled without initialize(), so a text the entry lacks stays null, unlike in a folder from
    // initWithDictionary.
    folder->setPropertyValueFromDict(entry.toObject());
    folders.append(QVariant::fromValue(folder));
  }
  setDatas(folders);
  return true;
}

// Builds a new list on each call; a variant that holds no folder yields a null pointer and is left
// out.
QList<ZQRBookFolderPtr> ZQRBookFolderParser::folders() const {
  QList<ZQRBookFolderPtr> out;
  for (const QVariant& v : datas())
    if (auto folder = v.value<ZQRBookFolderPtr>()) out.append(folder);
  return out;
}

}  // namespace zq
