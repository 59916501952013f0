/*
 * Puts a login check in front of actions that need an account and opens the account pages through
 * installed presenters. Each kind of presenter has one slot; a page whose slot is empty does not
 * open, and a login that cannot be shown is refused. The fee type and coins are read from
 * ZQUserManager on each call and are 0 without an active user. Coin sums are made in whole tenths
 * of a coin.
 */
#include "account/CheckAccountLogin.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "account/ZQUserManager.h"
#include "base/Money.h"
#include "models/ZQUser.h"

namespace zq {
namespace {

// The one installed presenter of each kind.
template <class Presenter>
std::shared_ptr<Presenter>& slot() {
  // Each presenter type instantiates its own static, which starts out null. Installing again
  // replaces the earlier presenter, and installing null empties the slot.
  static std::shared_ptr<Presenter> presenter;
  return presenter;
}

}  // namespace

void setLoginPresenter(std::shared_ptr<ZQLoginPresenter> presenter) { slot<ZQLoginPresenter>() = std::move(presenter); }
void setRewardPresenter(std::shared_ptr<ZQRewardPresenter> presenter) {
  slot<ZQRewardPresenter>() = std::move(presenter);
}
void setCoinPurchasePresenter(std::shared_ptr<ZQCoinPurchasePresenter> presenter) {
  slot<ZQCoinPurchasePresenter>() = std::move(presenter);
}
void setVIPPurchasePresenter(std::shared_ptr<ZQVIPPurchasePresenter> presenter) {
  slot<ZQVIPPurchasePresenter>() = std::move(presenter);
}

void jumpToRewardVCWithVC(QObject* screen, qint64 entityType, qint64 entityId) {
  // The login screen may stay up for long; the screen may be closed before it returns.
  const QPointer<QObject> from(screen);
  checkloginWithVC(screen, [from, entityType, entityId](bool isLogined) {
    if (!isLogined || !from) return;
    if (const auto presenter = slot<ZQRewardPresenter>()) {
      presenter->pushRewardFrom(from.data(), entityType, entityId);
      // Set only after a page was really pushed, so an abandoned login does not reach this line.
      setDidPresentIfNeed(from.data());
    }
  });
}

void jumpToCoinPurchaseVCWithVC(QObject* screen) {
  // The flag goes up before the push, and also when no presenter is installed.
  setDidPresentIfNeed(screen);
  if (const auto presenter = slot<ZQCoinPurchasePresenter>()) presenter->pushCoinPurchaseFrom(screen);
}

void jumpToVIPPurchaseVCWithVC(QObject* screen) {
  setDidPresentIfNeed(screen);
  if (const auto presenter = slot<ZQVIPPurchasePresenter>()) presenter->pushVIPPurchaseFrom(screen);
}

bool checkloginWithVC(QObject* screen, std::function<void(bool)> loginCompletion) {
  if (checkIfLoginAccount()) {
    if (loginCompletion) loginCompletion(true);
    return true;
  }
  const auto presenter = slot<ZQLoginPresenter>();
  if (!presenter) {
    // No login screen to show: the action is refused, and the caller still hears of it.
    if (loginCompletion) loginCompletion(false);
    return false;
  }
  // The wrapper lets the presenter call back without knowing whether the caller gave a completion;
  // calling an empty std::function would throw.
  presenter->presentLoginFrom(screen, [loginCompletion](bool isLogined) {
    if (loginCompletion) loginCompletion(isLogined);
  });
  setDidPresentIfNeed(screen);
  return false;
}

void setDidPresentIfNeed(QObject* screen) {
  // The cast gives null both for a null screen and for one that does not implement the interface,
  // so either passes without effect.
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
  // NaN would slip through the clamp below, and converting it to an integer is undefined; infinite
  // amounts are likewise worth 0.
  if (!std::isfinite(fen)) return 0;
  const auto [num, den] = ZQUserManager::shareUserManager().coinRatioFraction();
  // Amounts are whole fen; a fraction of a fen buys nothing.
  const qint64 whole = qint64(std::trunc(std::clamp(fen, -9.0e15, 9.0e15)));
  // At a ratio of 10/1, 199.9 fen is cut to 199 and gives 199 tenths, which is 19.9 coins.
  return money::tenthsToDouble(money::coinTenthsFromFen(whole, money::Fraction{num, den}));
}

void modifyCurrentUserCoin(float fen) {
  ZQUserManager& users = ZQUserManager::shareUserManager();
  const auto user = users.activeUser();
  if (!user) return;
  // Summed in tenths so that repeated additions do not drift.
  const qint64 tenths = qint64(std::llround(user->coin * 10.0)) + qint64(std::llround(coinConvertFromServerCurrency(fen) * 10.0));
  // With 12.3 coins and 250 fen at 10/1 this is 123 + 250 = 373 tenths, so 37.3. The call takes
  // the new total, not the difference, and also writes the user's row.
  users.updateUserCoin(money::tenthsToDouble(tenths));
}

}  // namespace zq
