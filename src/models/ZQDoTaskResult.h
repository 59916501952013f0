#pragma once
// The outcome of a reported mission event: the points it earned, the server's state and
// text, and the attachment of key=value pairs the server fills per task (the daily sign-in
// carries its texts and the week's sign-in days there).
#include <QJsonValue>
#include <QMap>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQDoTaskResult : public ZQBaseModel {
 public:
  qint64 point = 0;
  qint64 resultType = 0;  // "state"
  QString showText;       // "showWords"
  QMap<QString, QString> attchDict;  // "attach", parsed; empty when there is none

  // From the reply's "data" object; always a record (fields 0 and empty without one).
  static std::shared_ptr<ZQDoTaskResult> parseObjectFromJSON(const QJsonValue& reply);
  static std::shared_ptr<ZQDoTaskResult> initWithDict(const QJsonValue& dict);
  // "k=v;k2=v2": a piece with no "=" or more than one is skipped; a later key replaces an
  // earlier one; nothing is trimmed.
  static QMap<QString, QString> processAttachString(const QString& attach);
};

}  // namespace zq
