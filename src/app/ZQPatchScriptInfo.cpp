#include "app/ZQPatchScriptInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace zq {

ZQPatchCondition::ZQPatchCondition(const QVariantMap& dictionary)
    : key(dictionary.value(QStringLiteral("key")).toString()),
      relation(dictionary.value(QStringLiteral("relation")).toUInt()),
      value(dictionary.value(QStringLiteral("value"))) {}

QVariantMap ZQPatchCondition::conditionKeys() { return {{QStringLiteral("OS"), 1}, {QStringLiteral("Device"), 2}}; }

std::shared_ptr<ZQPatchScriptInfo> ZQPatchScriptInfo::initWithDictionary(const QVariantMap& dictionary) {
  const QVariant infoValue = dictionary.value(QStringLiteral("info"));
  if (infoValue.typeId() != QMetaType::QVariantMap) return nullptr;
  const QVariantMap info = infoValue.toMap();

  auto result = std::make_shared<ZQPatchScriptInfo>();
  result->version = info.value(QStringLiteral("version")).toInt();
  result->grayValue = info.value(QStringLiteral("grayValue")).toDouble();
  result->contentSC = dictionary.value(QStringLiteral("contentSC")).toString();
  result->infoSC = dictionary.value(QStringLiteral("infoSC")).toString();

  // The canonical text: the entries present, each on its own line, in this order. The
  // signing side writes "conditions" with the same (Qt's indented) JSON writer.
  QStringList entries;
  const auto conditions = info.constFind(QStringLiteral("conditions"));
  if (conditions != info.constEnd()) {
    const QJsonValue json = QJsonValue::fromVariant(*conditions);
    QByteArray written;
    if (json.isArray()) written = QJsonDocument(json.toArray()).toJson(QJsonDocument::Indented);
    else if (json.isObject()) written = QJsonDocument(json.toObject()).toJson(QJsonDocument::Indented);
    else return nullptr;  // not writable as a JSON document
    entries << QStringLiteral("\n\"conditions\":") + QString::fromUtf8(written);
    for (const QVariant& c : conditions->toList()) {
      if (c.typeId() == QMetaType::QVariantMap) result->conditions.append(ZQPatchCondition(c.toMap()));
    }
  }
  if (result->grayValue != 0) {
    entries << QStringLiteral("\n\"grayValue\":") + QString::number(result->grayValue, 'g', QLocale::FloatingPointShortest);
  }
  if (result->version != 0) entries << QStringLiteral("\n\"version\":") + QString::number(result->version);
  result->infoJson = QLatin1Char('{') + entries.join(QLatin1Char(',')) + QStringLiteral("\n}");
  return result;
}

}  // namespace zq
