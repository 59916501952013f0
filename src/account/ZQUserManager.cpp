#include "account/ZQUserManager.h"

#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

namespace zq {
namespace {
const QString kTokenService = QStringLiteral("session");
const QString kTokenAccount = QStringLiteral("token");
const QString kUserIdKey = QStringLiteral("userId");
}  // namespace

ZQUserManager& ZQUserManager::shareUserManager() {
  static ZQUserManager manager;
  return manager;
}

qint64 ZQUserManager::activeUserId() const {
  const qint64 id = UserDefaults::standard().integerForKey(kUserIdKey);
  return id == 0 ? kAnonymousUserId : id;
}

void ZQUserManager::setActiveUserId(qint64 userId) {
  UserDefaults::standard().setInteger(userId, kUserIdKey);
}

QString ZQUserManager::token() const {
  const auto item = SecureStore::shared().findOne(kTokenService, kTokenAccount);
  return item ? QString::fromUtf8(item->value) : QString();
}

void ZQUserManager::setToken(const QString& token) {
  if (token.isEmpty()) {
    SecureStore::shared().remove(kTokenService, kTokenAccount);
    return;
  }
  SecureItem item;
  item.service = kTokenService;
  item.account = kTokenAccount;
  item.value = token.toUtf8();
  item.description = QStringLiteral("session token");
  SecureStore::shared().set(item);
}

}  // namespace zq
