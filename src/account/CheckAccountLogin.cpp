#include "account/CheckAccountLogin.h"

#include <QObject>
#include <algorithm>
#include <cmath>

#include "account/ZQUserManager.h"
#include "base/Money.h"
#include "models/ZQUser.h"

namespace zq {
namespace {

std::shared_ptr<ZQLoginPresenter>& presenterSlot() {
  static std::shared_ptr<ZQLoginPresenter> presenter;
  return presenter;
}

}  // namespace

void setLoginPresenter(std::shared_ptr<ZQLoginPresenter> presenter) { presenterSlot() = std::move(presenter); }

bool checkloginWithVC(QObject* screen, std::function<void(bool)> loginCompletion) {
  if (checkIfLoginAccount()) {
    if (loginCompletion) loginCompletion(true);
    return true;
  }
  const auto presenter = presenterSlot();
  if (!presenter) {
    // No login screen to show: the action is refused, and the caller still hears of it.
    if (loginCompletion) loginCompletion(false);
    return false;
  }
  presenter->presentLoginFrom(screen, [loginCompletion](bool isLogined) {
    if (loginCompletion) loginCompletion(isLogined);
  });
  setDidPresentIfNeed(screen);
  return false;
}

void setDidPresentIfNeed(QObject* screen) {
  if (auto* aware = dynamic_cast<ZQDidPresentAware*>(screen)) aware->setDidPresentVC(true);
}

bool checkIfLoginAccount() { return ZQUserManager::shareUserManager().clientIsLogin(); }

std::optional<qint64> currentLoginUserId() {
  if (!checkIfLoginAccount()) return std::nullopt;
  return currentUserId();
}

qint64 currentUserId() { return ZQUserManager::shareUserManager().activeUserId(); }

qint64 currentUserFeeType() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? user->feeType : 0;
}

float currentUserCoin() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? float(user->coin) : 0.0f;
}

float currentConvertRatio() { return float(ZQUserManager::shareUserManager().ratioCoinToRMB()); }

double coinConvertFromServerCurrency(double fen) {
  if (!std::isfinite(fen)) return 0;
  const auto [num, den] = ZQUserManager::shareUserManager().coinRatioFraction();
  // Amounts are whole fen; a fraction of a fen buys nothing.
  const qint64 whole = qint64(std::trunc(std::clamp(fen, -9.0e15, 9.0e15)));
  return money::tenthsToDouble(money::coinTenthsFromFen(whole, money::Fraction{num, den}));
}

void modifyCurrentUserCoin(float fen) {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  if (!user) return;
  // Summed in tenths so that repeated additions do not drift.
  const qint64 tenths = qint64(std::llround(user->coin * 10.0)) + qint64(std::llround(coinConvertFromServerCurrency(fen) * 10.0));
  user->coin = money::tenthsToDouble(tenths);
}

}  // namespace zq
