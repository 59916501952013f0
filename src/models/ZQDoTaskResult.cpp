/*
 * Turns the reply to a reported task into a result record. The "data" value goes to initWithDict,
 * which reads the plain fields and has the attachment text split into pairs.
 */
#include "models/ZQDoTaskResult.h"

#include <QJsonObject>
#include <QStringList>

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQDoTaskResult> ZQDoTaskResult::parseObjectFromJSON(const QJsonValue& reply) {
  // toObject gives an empty object for any other JSON value, so a malformed reply still yields a
  // record.
  return initWithDict(reply.toObject().value(L("data")));
}

std::shared_ptr<ZQDoTaskResult> ZQDoTaskResult::initWithDict(const QJsonValue& dict) {
  auto r = std::make_shared<ZQDoTaskResult>();
  const QJsonObject o = dict.toObject();
  r->point = read::int64(o, L("point"));
  r->resultType = read::int64(o, L("state"));
  r->showText = read::text(o, L("showWords"));
  r->attchDict = processAttachString(read::text(o, L("attach")));
  return r;
}

QMap<QString, QString> ZQDoTaskResult::processAttachString(const QString& attach) {
  QMap<QString, QString> pairs;
  if (attach.isEmpty()) return pairs;
  for (const QString& piece : attach.split(QLatin1Char(';'))) {
    const QStringList parts = piece.split(QLatin1Char('='));
    // From "a=1;b;c=2=3;d=" this keeps a with "1" and d with an empty value.
    if (parts.size() == 2) pairs.insert(parts[0], parts[1]);
  }
  return pairs;
}

}  // namespace zq
