#pragma once
// A request of the parameter-signing kind (GET) signed for one user: the agent's parameters,
// with the token captured when the work started in place of the stored one and the
// signature taken again over them. Work that outlives a change of user (the collection and
// history syncs) thereby never sends anything under the new user's token.
#include <QString>
#include <QVariantMap>
#include <optional>

#include "API/ZQRequestAgent.h"
#include "account/ZQUserManager.h"

namespace zq {

template <class Api>
class ZQRunSignedApi : public Api {
 public:
  ZQRunSignedApi(QVariantMap params, QString token) : Api(std::move(params)), m_token(std::move(token)) {}

  std::optional<QVariantMap> requestArgument() override {
    std::optional<QVariantMap> params = Api::requestArgument();
    if (!params) return params;
    params->remove(QStringLiteral("sc"));
    params->remove(QStringLiteral("token"));
    if (!m_token.isEmpty()) params->insert(QStringLiteral("token"), m_token);
    const QString sc = ZQRequestAgent::signature(this->pathUrl(), *params);
    if (!sc.isEmpty()) params->insert(QStringLiteral("sc"), sc);
    return params;
  }

 private:
  QString m_token;
};

// The user a piece of collection work belongs to: the active user and its token when it
// started.
struct ZQRunOwner {
  qint64 userId = 0;
  QString token;

  static ZQRunOwner active() {
    auto& session = ZQUserManager::shareUserManager();
    return {session.activeUserId(), session.token()};
  }
  // Whether that user is still the active one: only then may a reply change the local
  // tables or reach the caller.
  bool isActive() const { return ZQUserManager::shareUserManager().activeUserId() == userId; }
};

}  // namespace zq
