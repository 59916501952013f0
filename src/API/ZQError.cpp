/*
 * Turns lost connections, service replies and carrier replies into one kind of error with a code
 * and a text for the user. A request is first checked for an unreachable service; otherwise its
 * reply is split into status and message, which ZQErrorManager reworks for the path. Carrier
 * replies use other field names and skip that rework. Order and payment results get their text
 * from fixed tables indexed by code.
 */
#include "API/ZQError.h"

#include <QJsonObject>

#include "API/ZQErrorManager.h"
#include "API/ZQRequest.h"
#include "API/ZQReplyValues.h"
#include "models/ZQServerCode.h"
#include "platform/net/NetError.h"

namespace zq {

QString ZQError::defaultNetworkErrorMessage() { return QStringLiteral("无法连接服务器，请检查您的网络设置！"); }

ZQErrorPtr ZQError::errorWithMessage(const QString& message, qint64 code) {
  // Only null is replaced; an empty message stays empty.
  return std::make_shared<ZQError>(message.isNull() ? defaultNetworkErrorMessage() : message, code);
}

ZQErrorPtr ZQError::errorWithMessage(const QString& message) {
  return std::make_shared<ZQError>(message, kZQNoErrorCode);
}

ZQErrorPtr ZQError::errorWithCode(qint64 code) {
  return std::make_shared<ZQError>(defaultNetworkErrorMessage(), code);
}

ZQErrorPtr ZQError::defaultNetworkError() { return errorWithCode(kZQNoErrorCode); }

ZQErrorPtr ZQError::connectionFailureError() {
  // The object is still mutable here, so the flag can be set; the returned pointer is to const.
  auto error = std::make_shared<ZQError>(defaultNetworkErrorMessage(), ZQErrorCodeCannotConnect);
  error->m_connectionFailure = true;
  return error;
}

ZQErrorPtr ZQError::errorWithReply(const std::optional<QJsonValue>& reply, const QString& path) {
  QString message;
  qint64 code = kZQNoErrorCode;
  if (reply && reply->isObject()) {
    const QJsonObject object = reply->toObject();
    message = replyText(object.value(QStringLiteral("msg")));
    // An object without a readable status gets code 0, while a reply that is no object keeps
    // -9999999 and a null message.
    code = replyInteger(object.value(QStringLiteral("status"))).value_or(0);
  }
  return ZQErrorManager::reworkErrorCode(code, message, path);
}

ZQErrorPtr ZQError::errorWithRequest(const ZQRequest& request) {
  // Without a connection there is no reply to read: the service was not reached.
  if (const auto transport = request.transportErrorCode(); transport && NetError::isUnreachableCode(*transport)) {
    return connectionFailureError();
  }
  // Transport errors that do not count as unreachable also come here and are judged by whatever
  // reply was decoded.
  return errorWithReply(request.responseJSONObject(), request.pathUrl());
}

ZQErrorPtr ZQError::errorWithFreeFlowRequest(const std::optional<QJsonValue>& reply) {
  if (!reply) return defaultNetworkError();
  // The null text becomes the default network message in the two-argument overload; the
  // one-argument one would keep it null.
  if (!reply->isObject()) return errorWithMessage(QString(), kZQNoErrorCode);
  const QJsonObject object = reply->toObject();
  QString message = replyText(object.value(QStringLiteral("resultDescription")));
  // "description" is consulted only if "resultDescription" gave null; if both do, the default
  // network message is used.
  if (message.isNull()) message = replyText(object.value(QStringLiteral("description")));
  const qint64 code = replyInteger(object.value(QStringLiteral("resultCode"))).value_or(0);
  return errorWithMessage(message, code);
}

ZQErrorPtr ZQError::errorAddMsgWithTovuOrderError() const {
  static const char* const texts[] = {"成功", "系统异常", "参数错误", "商品信息不匹配", "总价不匹配", "下单失败", "存在已购商品"};
  QString text = QStringLiteral("系统异常");
  // The bounds must match the table, whose seven texts cover codes 0 to 6. Code 3 gives its fourth
  // text, 20 has its own, and others such as 7 or -1 keep the general one set above.
  if (m_errorCode >= 0 && m_errorCode <= 6) text = QString::fromUtf8(texts[m_errorCode]);
  else if (m_errorCode == 20) text = QStringLiteral("商品已下线");
  return std::make_shared<ZQError>(text, m_errorCode);
}

ZQErrorPtr ZQError::errorAddMsgWithTovuPayError() const {
  // Nine texts for codes 0 to 8. The order table cannot stand in for this one: code 3 means a
  // changed price here but mismatched goods there.
  static const char* const texts[] = {"成功", "系统异常", "参数错误", "商品价格已变动", "商品已下线",
                                      "墨鲸币余额不足", "订单已关闭", "订单不存在", "订单已支付"};
  QString text = QStringLiteral("系统异常");
  if (m_errorCode >= 0 && m_errorCode <= 8) text = QString::fromUtf8(texts[m_errorCode]);
  else if (m_errorCode == 20) text = QStringLiteral("商品已下线");
  return std::make_shared<ZQError>(text, m_errorCode);
}

}  // namespace zq
