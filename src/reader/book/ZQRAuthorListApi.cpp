/*
 * Asks for one page of authors and turns the reply into the records in `datas`. The parser checks
 * the reply's status before it looks at the list.
 */
#include "reader/book/ZQRAuthorListApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "reader/book/ZQRListStatus.h"

namespace zq {

std::shared_ptr<ZQRAuthorListApi> ZQRAuthorListApi::initWithType(qint64 type, qint64 size, qint64 referId) {
  auto api = std::make_shared<ZQRAuthorListApi>();
  api->type = type;
  api->pageSize = size;
  api->referId = referId;
  return api;
}

std::optional<QVariantMap> ZQRAuthorListApi::roughArgument() const {
  return QVariantMap{
      {QStringLiteral("id"), type}, {QStringLiteral("pageSize"), pageSize}, {QStringLiteral("referId"), referId}};
}

bool ZQRAuthorParser::parseWithAPI(const ZQRRequest& api) {
  const QJsonObject reply = replyOf(api).toObject();
  if (!zqrAcceptListStatus(reply, *this)) return false;
  // For another kind of request the status alone decides, and `datas` stays as it was.
  if (!dynamic_cast<const ZQRAuthorListApi*>(&api)) return true;
  return parseWithJSONObject(reply);
}

bool ZQRAuthorParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue list = reply.toObject().value(QLatin1String("list"));
  // Without a list the held authors remain. A "list" that is not an array passes and gives an
  // empty page.
  if (list.isUndefined() || list.isNull()) return false;
  QVariantList authors;
  for (const QJsonValue& element : list.toArray()) {
    auto author = std::make_shared<ZQRAuthor>();
    // An element that is not an object still adds a blank author, so the page has as many records
    // as the reply has elements.
    if (element.isObject()) author->setPropertyValueFromDict(element.toObject());
    authors.append(QVariant::fromValue(author));
  }
  setDatas(authors);
  return true;
}

}  // namespace zq
