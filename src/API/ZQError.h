#pragma once
// Every failure that server access hands to the rest of the client: a code and the
// Chinese text shown to the user. Errors are immutable once made and shared by reference.
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

namespace zq {

class ZQRequest;
class ZQError;
using ZQErrorPtr = std::shared_ptr<const ZQError>;

// The code of an error whose code is not known.
inline constexpr qint64 kZQNoErrorCode = -9999999;

class ZQError {
 public:
  ZQError(QString message, qint64 code) : m_errorMessage(std::move(message)), m_errorCode(code) {}

  // Null only for errorWithMessage() given none.
  const QString& errorMessage() const { return m_errorMessage; }
  qint64 errorCode() const { return m_errorCode; }
  // True when the request never reached the service (refused, timed out, no route, cut
  // before the reply). Such an error reads like a service failure (code 404 with the
  // default network message), but for the user it is a lost network.
  bool isConnectionFailure() const { return m_connectionFailure; }

  // A null message becomes the default network message.
  static ZQErrorPtr errorWithMessage(const QString& message, qint64 code);
  // The message as given (a null one stays null); code -9999999.
  static ZQErrorPtr errorWithMessage(const QString& message);
  static ZQErrorPtr errorWithCode(qint64 code);
  static ZQErrorPtr defaultNetworkError();
  // The error of a request that could not reach the service: code 404, the default
  // network message, isConnectionFailure().
  static ZQErrorPtr connectionFailureError();
  static QString defaultNetworkErrorMessage();

  // The error of a service reply, rewritten for the request's action.
  static ZQErrorPtr errorWithRequest(const ZQRequest& request);
  // The same from the parts: the decoded reply (none when the body was not JSON) and the
  // request path.
  static ZQErrorPtr errorWithReply(const std::optional<QJsonValue>& reply, const QString& path);
  // The error of a carrier free-data-traffic reply (none when nothing was decoded).
  static ZQErrorPtr errorWithFreeFlowRequest(const std::optional<QJsonValue>& reply);

  // New errors with the same code and the fixed text of an order or payment result.
  ZQErrorPtr errorAddMsgWithTovuOrderError() const;
  ZQErrorPtr errorAddMsgWithTovuPayError() const;
  ZQErrorPtr errorAddMsgWithWXPayError() const { return errorAddMsgWithTovuPayError(); }
  ZQErrorPtr errorAddMsgWithAliPayError() const { return errorAddMsgWithTovuPayError(); }

 private:
  QString m_errorMessage;
  qint64 m_errorCode;
  bool m_connectionFailure = false;
};

}  // namespace zq
