#pragma once
// The source paths of some chapters of a reader entity, and the parser of its reply. Each
// record of the reply's "list" carries, among other fields, "attach" (text).
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRResourcePathApi : public ZQRRequest {
 public:
  // `sections`: chapter numbers; two numbers are a range from the first to the second.
  ZQRResourcePathApi(qint64 entityId, qint64 type, qint64 sectionType, QList<qint64> sections, QString version,
                     qint64 operationType);

  QString roughUrl() const override { return QStringLiteral("/zzharu/gateway/entityPath.action"); }
  std::optional<QVariantMap> roughArgument() const override;

  qint64 entityId() const { return m_entityId; }
  const QList<qint64>& sections() const { return m_sections; }

 private:
  qint64 m_entityId;
  qint64 m_type;
  qint64 m_sectionType;
  QList<qint64> m_sections;
  QString m_version;
  qint64 m_operationType;
};

// One chapter's text source: where its text lies ("path", empty or null when the chapter is
// not available to the user), its free preview ("attach"), the kind ("type") and the wrapped
// key of the text ("key": the text's DES key encrypted for this client, Base64).
struct ZQRSourcePath {
  qint64 chapterId = 0;  // "id"
  qint64 section = 0;    // "section"
  QString url;
  QString attach;
  qint64 type = 0;
  QString key;

  static ZQRSourcePath fromDict(const QJsonObject& dict);
};

// Accepts a reply object whose "list", when present, is an array; keeps that array and its
// records (`sourcePaths`; entries that are not objects are skipped).
class ZQRResourcePathParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  const QJsonArray& list() const { return m_list; }
  const QList<ZQRSourcePath>& sourcePaths() const { return m_paths; }
  // The record at `index`, none when the index is not below the count.
  std::optional<ZQRSourcePath> sourcePathAtIndex(qsizetype index) const;

 private:
  QJsonArray m_list;
  QList<ZQRSourcePath> m_paths;
};

}  // namespace zq
