#pragma once
// Asks the gateway for the current audio addresses of some sections of a book.
#include <QList>

#include "API/ZQParamsApi.h"
#include "API/ZQSectionPath.h"

namespace zq {

class ZQSectionPathApi : public ZQParamsApi {
 public:
  // A book's chapters.
  static constexpr qint64 kEntityTypeBookSections = 3;

  ZQSectionPathApi() = default;
  ZQSectionPathApi(qint64 bookId, quint64 opType, QList<qint64> sectionKeys)
      : entityId(bookId), opType(opType), sectionKeys(std::move(sectionKeys)) {}
  static std::shared_ptr<ZQSectionPathApi> initWithBookId(qint64 bookId, quint64 opType, QList<qint64> sectionKeys) {
    return std::make_shared<ZQSectionPathApi>(bookId, opType, std::move(sectionKeys));
  }

  qint64 entityId = 0;
  qint64 entityType = kEntityTypeBookSections;
  quint64 opType = 0;
  QList<qint64> sectionKeys;
  // The answer; none when the reply held no addresses.
  ZQOptionalList<ZQSectionPath> sectionPaths;

  QString requestUrl() const override { return QStringLiteral("/zzharu/gateway/entityPath.action"); }
  QVariantMap requestParams() const override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;
};

}  // namespace zq
