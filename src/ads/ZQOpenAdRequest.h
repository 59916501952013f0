#pragma once
// The service's ad list of one kind: open-screen ads (3), listen-bar banners (4), category
// and charge-zone banners (5), read into ad records.
#include <optional>

#include "API/ZQRequest.h"
#include "models/ZQLaunchAd.h"

namespace zq {

class ZQOpenAdRequest : public ZQRequest {
 public:
  // "type", "terminalType" (4 pad, 3 phone), "pageSize", "pageNum" (from 1), "targetId".
  ZQOpenAdRequest(qint64 requestType, qint64 deviceType, qint64 pageSize, qint64 pageNum, qint64 targetId);
  // The terminal type of this device: 4 on a pad, else 3.
  static qint64 currentTerminalType();

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
  // YES for every JSON object reply (an empty list included); every record takes the
  // request's own type.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  const std::optional<ZQList<ZQLaunchAd>>& openAdList() const { return m_openAdList; }

 private:
  qint64 m_type;
  std::optional<ZQList<ZQLaunchAd>> m_openAdList;
};

}  // namespace zq
