/*
 * Asks for one page of bought books and turns the reply into a status and a book list. The HTTP
 * code is checked first, then the request's kind, and the body is read last. Once a status is
 * read, m_statusRead keeps a later setError from replacing it.
 */
#include "reader/bookshelf/ZQRBoughtBookListApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "models/ZQServerCode.h"

namespace zq {

std::optional<QVariantMap> ZQRBoughtBookListApi::roughArgument() const {
  // The page counts from 0 here but from 1 in the request: page 0 is sent as p = 1.
  return QVariantMap{{QStringLiteral("p"), qint64(page) + 1}, {QStringLiteral("s"), 100}};
}

bool ZQRBoughtBookListParser::parseWithAPI(const ZQRRequest& api) { return parseWithAPIOfAnyKind(&api); }

bool ZQRBoughtBookListParser::parseWithAPIOfAnyKind(const ZQRRequest* api) {
  if (api) {
    const int http = api->responseStatusCode();
    if (isSessionEndedCode(http)) {
      m_status = 4;
      m_statusRead = true;
      return false;
    }
  }
  if (!api) {
    m_status = 5;
    m_statusRead = true;
    return false;
  }
  // Another kind of request passes with status, list and m_statusRead untouched, so setError can
  // still set 4.
  if (!dynamic_cast<const ZQRBoughtBookListApi*>(api)) return true;
  return parseWithJSONObject(replyOf(*api));
}

bool ZQRBoughtBookListParser::parseWithJSONObject(const QJsonValue& reply) {
  // Set before the checks, so the 5 of an unusable reply is kept as well.
  m_statusRead = true;
  const QJsonObject object = reply.toObject();
  const QJsonValue status = object.value(QLatin1String("status"));
  const std::optional<qint64> value = status.isUndefined() ? std::nullopt : replyInteger(status);
  if (!value) {
    m_status = 5;
    return false;
  }
  m_status = *value < 0 ? 5 : quint64(*value);
  // Cleared after the status check: a reply without a usable status keeps the earlier books, while
  // one with an error status still replaces them.
  m_books.clear();
  for (const QJsonValue& entry : object.value(QLatin1String("list")).toArray())
    if (entry.isObject()) m_books.append(ZQRBoughtBookInfo::initWithDictionary(entry.toObject()));
  // Also true for a nonzero status, so the caller has to check it.
  return true;
}

void ZQRBoughtBookListParser::setError(const std::optional<ZQRError>& error) {
  ZQRBaseParser::setError(error);
  // A failed exchange handed over: the account used elsewhere is status 4; any other
  // failure leaves the status as it was (0 when nothing was read).
  if (!m_statusRead && error && isSessionEndedCode(error->code)) m_status = 4;
}

QString ZQRBoughtBookListParser::errorMessage() const {
  switch (m_status) {
    case 0: return QStringLiteral("同步成功！");
    case 1: return QStringLiteral("服务器错误！");
    case 2: return QStringLiteral("用户未登录！");
    case 3: return QStringLiteral("用户数据错误！");
    case 4: return kZQRSessionEndedTip;
    default: return QStringLiteral("无法连接到网络，请检查当前网络设置!");
  }
}

}  // namespace zq
