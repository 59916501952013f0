/*
 * Builds the search query and reads its reply into a status, the page's books and, for a non-zero
 * status, an error. The status is settled first, since without a usable one the books are not
 * read.
 */
#include "reader/store/ZQRReaderSearchApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "reader/framework/network/ZQRApiError.h"

namespace zq {

std::optional<QVariantMap> ZQRReaderSearchApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("keyWord"), keyWords},
                     {QStringLiteral("p"), page},
                     {QStringLiteral("s"), kZQRReaderSearchPageSize}};
}

bool ZQRReaderSearchParser::parseWithAPI(const ZQRRequest& api) {
  return parseWithJSONObject(replyOf(api));
}

bool ZQRReaderSearchParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonObject object = reply.toObject();
  const QJsonValue status = object.value(QLatin1String("status"));
  const std::optional<qint64> value = status.isUndefined() ? std::nullopt : replyInteger(status);
  // A negative value must stop here: the cast to quint64 below would turn -1 into a huge status.
  if (!value || *value < 0) {
    m_searchStatus = 2;
    return false;
  }
  m_searchStatus = quint64(*value);
  const QJsonValue list = object.value(QLatin1String("list"));
  m_books = ZQRSearchResultBook::searchBooksWithDicts(list.isArray() ? std::optional(list.toArray()) : std::nullopt);
  if (m_searchStatus != 0) {
    const QString msg = object.value(QLatin1String("msg")).toString();
    // The error does not make parsing fail: status 3 with books still returns true and keeps both.
    setError(ZQRApiError::errorWithCode(qint64(m_searchStatus), msg.isEmpty() ? kZQRReaderSearchFailedText : msg));
  }
  return true;
}

}  // namespace zq
