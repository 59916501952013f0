/*
 * Turns a chapter request into its parameter map, and keeps the "list" array of the reply for the
 * caller. The two halves share no state.
 */
#include "reader/ZQRResourcePathApi.h"

#include <QJsonObject>
#include <QStringList>

namespace zq {

ZQRResourcePathApi::ZQRResourcePathApi(qint64 entityId, qint64 type, qint64 sectionType, QList<qint64> sections,
                                       QString version, qint64 operationType)
    : m_entityId(entityId),
      m_type(type),
      m_sectionType(sectionType),
      m_sections(std::move(sections)),
      m_version(std::move(version)),
      m_operationType(operationType) {}

QVariantMap ZQRResourcePathApi::requestParams() const {
  QStringList numbers;
  for (qint64 n : m_sections) numbers.append(QString::number(n));
  // "opType" carries the section type and "type" the operation type. The sections travel as one
  // text: 3, 4 and 5 become "[3,4,5]", and none becomes "[]".
  return {{QStringLiteral("entityId"), m_entityId},
          {QStringLiteral("entityType"), m_type},
          {QStringLiteral("opType"), m_sectionType},
          {QStringLiteral("sections"), QStringLiteral("[%1]").arg(numbers.join(QLatin1Char(',')))},
          {QStringLiteral("version"), m_version},
          {QStringLiteral("type"), m_operationType}};
}

bool ZQRResourcePathParser::parse(const QJsonValue& reply, ZQErrorPtr& error) {
  // Cleared first, so a failed or list-less reply can't leave an earlier list behind.
  m_list = QJsonArray();
  const QJsonValue list = reply.toObject().value(QStringLiteral("list"));
  // A reply that is not an object also ends here, as an empty success.
  if (list.isUndefined() || list.isNull()) return true;
  if (!list.isArray()) {
    error = ZQError::errorWithMessage(QStringLiteral("章节内容格式有误"));
    return false;
  }
  m_list = list.toArray();
  return true;
}

}  // namespace zq
