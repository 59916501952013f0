#pragma once
// The pull of the service's collection of reader books, and its parser: entries become
// shelf records; a user who is not logged in keeps only the books on the local shelf.
#include <QList>

#include "reader/bookshelf/ZQRBookShelfSyncApi.h"

namespace zq {

class ZQRShelfBookListApi : public ZQRRequest {
 public:
  // Collection ids of the local rows; none stands for a row without one (sent as 0).
  QList<std::optional<qint64>> localShelfBookIds;

  QString roughUrl() const override { return QStringLiteral("/zzharu/bookclient/getCollections.action"); }
  std::optional<QVariantMap> roughArgument() const override;
  // "ids": the ids joined by ",", "0" for an empty list.
  QString idsText() const;
};

class ZQRShelfBookListParser : public ZQRShelfStatusParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  QString errorMessage() const override;
  // The kept records; empty when none were kept.
  const QList<ZQRShelfBookInfoPtr>& books() const { return m_books; }

 private:
  QList<ZQRShelfBookInfoPtr> m_books;
};

}  // namespace zq
