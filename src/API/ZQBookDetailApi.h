#pragma once
// A book's detail with its announcers ("id").
#include <QList>

#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQBookDetail;
class ZQAnnouncer;

class ZQBookDetailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQBookDetailApi> initWithBookId(qint64 bookId);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action"); }
  // A non-zero "status" sets nothing and answers false.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  std::shared_ptr<ZQBookDetail> bookDetail;
  // Set (together) only when "users" gave at least one announcer.
  ZQOptionalList<ZQAnnouncer> announcers;
  std::optional<QList<qint64>> announcerIds;
};

}  // namespace zq
