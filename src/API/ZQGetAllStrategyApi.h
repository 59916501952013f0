#pragma once
// The strategy endpoint. Its time-sync form asks with HEAD only for the reply's "Date".
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetAllStrategyApi : public ZQParamsApi {
 public:
  struct SyncSystemTime {};
  ZQGetAllStrategyApi() = default;
  explicit ZQGetAllStrategyApi(SyncSystemTime) : m_forSyncSysTime(true) {}
  static std::shared_ptr<ZQGetAllStrategyApi> initForSyncSystemTime() {
    return std::make_shared<ZQGetAllStrategyApi>(SyncSystemTime{});
  }

  bool forSyncSysTime() const { return m_forSyncSysTime; }

  QString requestUrl() const override { return QStringLiteral("/zzharu/userclient/ClientGetAllStrategy.action"); }
  int requestMethod() const override { return m_forSyncSysTime ? ZQRequestMethodHead : ZQRequestMethodGet; }

 private:
  bool m_forSyncSysTime = false;
};

}  // namespace zq
