/*
 * Builds the query for a page of books and reads its reply in two steps. parseWithAPI judges the
 * reply's status and records an error for a refusal, then hands an accepted reply to
 * parseWithJSONObject, which looks at no status and takes the ids and the books.
 */
#include "reader/store/ZQRCategoryBookListApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "reader/framework/network/ZQRApiError.h"

namespace zq {

std::optional<QVariantMap> ZQRCategoryBookListApi::roughArgument() const {
  return QVariantMap{
      {QStringLiteral("tId"), tId},
      {QStringLiteral("pt"), listType == 1 ? quint64(0) : listType},
      {QStringLiteral("ids"), ids.value_or(QString())},
      {QStringLiteral("p"), page},
      {QStringLiteral("s"), size},
      {QStringLiteral("cs"), state},
      {QStringLiteral("sort"), sort},
  };
}

bool ZQRCategoryBookListParser::parseWithAPI(const ZQRRequest& api) {
  const QJsonObject reply = replyOf(api).toObject();
  const QJsonValue statusValue = reply.value(QLatin1String("status"));
  // A missing or unreadable status fails with no error set here, unlike a non-zero one.
  if (statusValue.isUndefined()) return false;
  const std::optional<qint64> status = replyInteger(statusValue);
  if (!status) return false;
  if (*status != 0) {
    QString msg = *status == 2 ? kZQRResourceGoneText : reply.value(QLatin1String("msg")).toString();
    // A refusal always says something.
    if (msg.isEmpty()) msg = kZQRBookListNoText;
    setError(ZQRApiError::errorWithCode(*status, msg));
    return false;
  }
  // Tested after the status, so a request of another kind still fails on a refusal and is accepted
  // unread only with status 0.
  if (!dynamic_cast<const ZQRCategoryBookListApi*>(&api)) return true;
  return parseWithJSONObject(reply);
}

bool ZQRCategoryBookListParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!reply.isObject()) return false;
  const QJsonObject object = reply.toObject();
  // Set before the list is looked at, so a page without books still updates the ids.
  ids = object.value(QLatin1String("idList"));
  const QJsonArray list = object.value(QLatin1String("list")).toArray();
  if (!list.isEmpty()) {
    QList<std::shared_ptr<ZQRBookOfCategory>> books;
    for (const QJsonValue& entry : list) {
      if (!entry.isObject()) continue;
      auto book = std::make_shared<ZQRBookOfCategory>();
      book->setPropertyValueFromDict(entry.toObject());
      books.append(book);
    }
    // Replaces the earlier books rather than adding to them. A list with entries but no objects
    // among them therefore leaves no books, while an empty list never gets here.
    m_books = books;
  }
  return true;
}

}  // namespace zq
