#include "API/ZQGetStrategyApi.h"

namespace zq {

QString ZQGetStrategyApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/ClientGetStrategy.action"); }

}  // namespace zq
