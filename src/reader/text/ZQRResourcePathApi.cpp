/*
 * Builds the request for chapter source paths and turns its reply into records. roughArgument
 * supplies the parameters; parseWithAPI checks the kind of request and hands its reply to
 * parseWithJSONObject, which fills the raw list, the typed records and the base parser's datas.
 * These three are reset at the start of a parse, so a reused parser shows nothing of the previous
 * reply.
 */
#include "reader/text/ZQRResourcePathApi.h"

#include <QJsonObject>
#include <QStringList>

#include "reader/framework/network/ZQRApiError.h"
#include "reader/text/ZQRJson.h"

namespace zq {

ZQRResourcePathApi::ZQRResourcePathApi(qint64 entityId, qint64 type, qint64 sectionType, QList<qint64> sections,
                                       QString version, qint64 operationType)
    : m_entityId(entityId),
      m_type(type),
      m_sectionType(sectionType),
      m_sections(std::move(sections)),
      m_version(std::move(version)),
      m_operationType(operationType) {}

std::optional<QVariantMap> ZQRResourcePathApi::roughArgument() const {
  QStringList numbers;
  for (qint64 n : m_sections) numbers.append(QString::number(n));
  // The keys do not follow the member names: "opType" carries m_sectionType and "type" carries
  // m_operationType. The sections travel as one string, so 3 and 7 become "[3,7]".
  return QVariantMap{{QStringLiteral("entityId"), m_entityId},
          {QStringLiteral("entityType"), m_type},
          {QStringLiteral("opType"), m_sectionType},
          {QStringLiteral("sections"), QStringLiteral("[%1]").arg(numbers.join(QLatin1Char(',')))},
          {QStringLiteral("version"), m_version},
          {QStringLiteral("type"), m_operationType}};
}

// The cast gives null for any other kind of request, which is then refused without touching the
// parsed state.
bool ZQRResourcePathParser::parseWithAPI(const ZQRRequest& api) {
  return dynamic_cast<const ZQRResourcePathApi*>(&api) && parseWithJSONObject(replyOf(api));
}

ZQRSourcePath ZQRSourcePath::fromDict(const QJsonObject& dict) {
  using namespace zqrjson;
  ZQRSourcePath p;
  p.chapterId = integerOf(dict.value(QLatin1String("id")));
  p.section = integerOf(dict.value(QLatin1String("section")));
  p.url = textOf(dict.value(QLatin1String("path")));
  p.attach = textOf(dict.value(QLatin1String("attach")));
  p.type = integerOf(dict.value(QLatin1String("type")));
  p.key = textOf(dict.value(QLatin1String("key")));
  return p;
}

std::optional<ZQRSourcePath> ZQRResourcePathParser::sourcePathAtIndex(qsizetype index) const {
  if (index < 0 || index >= m_paths.size()) return std::nullopt;
  return m_paths.at(index);
}

bool ZQRResourcePathParser::parseWithJSONObject(const QJsonValue& reply) {
  m_list = QJsonArray();
  m_paths.clear();
  setDatas({});
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonValue list = reply.toObject().value(QStringLiteral("list"));
  // A reply without a list is a success with no records; only a list of another type is an error.
  if (list.isUndefined() || list.isNull()) return true;
  if (!list.isArray()) {
    setError(ZQRApiError::errorSystemException());
    return false;
  }
  m_list = list.toArray();
  QVariantList datas;
  for (const QJsonValue& v : m_list) {
    // Skipping shifts the indexes: for two objects with a number between them,
    // sourcePathAtIndex(1) gives the second object, while list() still holds three entries.
    if (!v.isObject()) continue;
    m_paths.append(ZQRSourcePath::fromDict(v.toObject()));
    datas.append(v.toObject().toVariantMap());
  }
  setDatas(datas);
  return true;
}

}  // namespace zq
