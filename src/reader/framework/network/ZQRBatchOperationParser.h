#pragma once
// Splits a gateway reply into the replies of the carried requests. Each entry of the
// reply's "list" names its operation ("name", the operation text as sent) and holds the
// carried action's own reply as text ("result"); the carried request of that name has its
// parser read it. `datas` collects, in reply order, the `datas` of every carried parser
// that accepted its entry (positions shift past entries that failed); the carried parsers
// keep each action's own result and error.
#include <QHash>
#include <QList>
#include <memory>

#include "reader/framework/network/ZQRBaseParser.h"

namespace zq {

class ZQRRequest;

class ZQRBatchOperationParser : public ZQRBaseParser {
 public:
  explicit ZQRBatchOperationParser(QList<std::shared_ptr<ZQRRequest>> requests);
  static std::shared_ptr<ZQRBatchOperationParser> initWithRequests(QList<std::shared_ptr<ZQRRequest>> requests) {
    return std::make_shared<ZQRBatchOperationParser>(std::move(requests));
  }

  const QList<std::shared_ptr<ZQRRequest>>& requests() const { return m_requests; }
  // Operation name → carried request (a later request of the same name wins).
  const QHash<QString, std::shared_ptr<ZQRRequest>>& apiDic() const { return m_apiDic; }
  // The canonical text of the request's rough URL and rough arguments.
  static QString operationName(const ZQRRequest& request);

  bool parseWithAPI(const ZQRRequest& api) override;
  // The envelope first; an empty or missing "list" fails with errorDataListEmpty.
  bool parseWithJSONObject(const QJsonValue& reply) override;

 private:
  void createRequestOperationPara();

  QList<std::shared_ptr<ZQRRequest>> m_requests;
  QHash<QString, std::shared_ptr<ZQRRequest>> m_apiDic;
};

}  // namespace zq
