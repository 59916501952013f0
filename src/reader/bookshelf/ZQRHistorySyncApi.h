#pragma once
// The upload of the reading history to the service's recent-listen collection (reader
// books are entity type 10), and the parser of its reply.
#include <QJsonArray>
#include <QList>

#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRHistorySyncApi : public ZQRRequest {
 public:
  QList<ZQRBookHistoryInfo::Ptr> historyInfos;

  QString roughUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientAddRecentListen.action"); }
  int requestMethod() const override { return ZQRequestMethodPost; }
  // "list": the compact JSON text {"list":[…]}, newest entry first.
  std::optional<QVariantMap> roughArgument() const override;
  static QJsonArray listWithBookHistotyInfos(const QList<ZQRBookHistoryInfo::Ptr>& infos);
};

class ZQRHistorySyncParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  quint64 syncStatus() const { return m_syncStatus; }

 private:
  quint64 m_syncStatus = 0;
};

}  // namespace zq
