#pragma once
// The client's own table of error codes and texts, and the rewriting of the server's
// messages for a few actions.
#include <QHash>
#include <QJsonObject>
#include <QString>

#include "API/ZQError.h"

namespace zq {

class HttpOperation;

class ZQErrorManager {
 public:
  static ZQErrorManager& sharedManager();

  const QHash<QString, QString>& errorLibrary() const { return m_errorLibrary; }
  static QString key(qint64 code) { return QString::number(code); }

  // The library text of `code`; none when the code is not in the library.
  static ZQErrorPtr errorWithCode(qint64 code);
  // The server's message rewritten for the action named by the last part of `mark`.
  static ZQErrorPtr reworkErrorCode(qint64 code, const QString& message, const QString& mark);
  static ZQErrorPtr errorWithResponse(const QJsonObject& response);
  static ZQErrorPtr errorWithResponse(const QJsonObject& response, const QString& customMessage);
  // The operation's HTTP status with its library text, else `customMessage`.
  static ZQErrorPtr errorFromOperation(const HttpOperation& operation);
  static ZQErrorPtr errorFromOperation(const HttpOperation& operation, const QString& customMessage);
  static ZQErrorPtr errorFromStatus(int httpStatus, const QString& customMessage);

 private:
  ZQErrorManager();
  QHash<QString, QString> m_errorLibrary;
};

}  // namespace zq
