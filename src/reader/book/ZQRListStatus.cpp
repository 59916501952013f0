/*
 * Decides from a list reply's status whether parsing may go on, and leaves the reason for a
 * refusal in the parser.
 */
#include "reader/book/ZQRListStatus.h"

#include "API/ZQReplyValues.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRBaseParser.h"

namespace zq {

bool zqrAcceptListStatus(const QJsonObject& reply, ZQRBaseParser& parser) {
  const QJsonValue status = reply.value(QLatin1String("status"));
  if (status.isUndefined() || status.isNull()) return false;
  // A status that does not read as an integer becomes -1, so it is refused with an error instead
  // of passing as 0.
  const qint64 code = replyInteger(status).value_or(-1);
  if (code == 0) return true;
  parser.setError(ZQRApiError::errorWithCode(
      code, code == 2 ? QStringLiteral("资源不存在或已下线") : replyText(reply.value(QLatin1String("msg")))));
  return false;
}

}  // namespace zq
