#pragma once
// The one way every part of the client demands a login before an action, and the
// shortcuts to the active user's id, fee type and coins. The gate opens the login screen
// through ZQLoginPresenter, which the login screen installs at start-up.
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace zq {

// A screen that keeps the "came back from a presented page" flag answers this.
class ZQDidPresentAware {
 public:
  virtual ~ZQDidPresentAware() = default;
  virtual void setDidPresentVC(bool didPresent) = 0;
};

// Presents the login screen (in a navigation controller of its own) from `screen`;
// `dismissed` runs once the login screen has closed, with whether a login succeeded.
class ZQLoginPresenter {
 public:
  virtual ~ZQLoginPresenter() = default;
  virtual void presentLoginFrom(QObject* screen, std::function<void(bool isLogined)> dismissed) = 0;
};

void setLoginPresenter(std::shared_ptr<ZQLoginPresenter> presenter);

// The account-related pages the shortcuts below open, each pushed on the navigation
// controller of `screen`. The screens that own them install them at start-up.
class ZQRewardPresenter {
 public:
  virtual ~ZQRewardPresenter() = default;
  // The tipping page of one entity.
  virtual void pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) = 0;
};
class ZQCoinPurchasePresenter {
 public:
  virtual ~ZQCoinPurchasePresenter() = default;
  // The reader's coin recharge page; the reader's pages opened from it push on the same
  // navigation controller.
  virtual void pushCoinPurchaseFrom(QObject* screen) = 0;
};
class ZQVIPPurchasePresenter {
 public:
  virtual ~ZQVIPPurchasePresenter() = default;
  virtual void pushVIPPurchaseFrom(QObject* screen) = 0;
};

void setRewardPresenter(std::shared_ptr<ZQRewardPresenter> presenter);
void setCoinPurchasePresenter(std::shared_ptr<ZQCoinPurchasePresenter> presenter);
void setVIPPurchasePresenter(std::shared_ptr<ZQVIPPurchasePresenter> presenter);

// YES at once (the completion, when given, runs with YES before the return) when a user
// is logged in; otherwise presents the login screen and gives NO, and the completion runs
// with the outcome once the login screen has closed. Exactly one call of the completion.
bool checkloginWithVC(QObject* screen, std::function<void(bool)> loginCompletion = {});
// When `screen` keeps the flag, sets it.
void setDidPresentIfNeed(QObject* screen);

bool checkIfLoginAccount();
// Nothing for the anonymous user.
std::optional<qint64> currentLoginUserId();
qint64 currentUserId();
qint64 currentUserFeeType();
float currentUserCoin();
// Coins per yuan: the first "MoneyExchangeCoin" strategy, 10 without one.
float currentConvertRatio();
// Coins for an amount in fen, with one decimal, cut (never carried up). Computed exactly.
double coinConvertFromServerCurrency(double fen);
// Tipping opens only for a logged-in user: at once, or after a login through the gate;
// nothing opens when the login is abandoned or `screen` is gone by then.
void jumpToRewardVCWithVC(QObject* screen, qint64 entityType, qint64 entityId);
// No login needed.
void jumpToCoinPurchaseVCWithVC(QObject* screen);
void jumpToVIPPurchaseVCWithVC(QObject* screen);

// Adds the coins of `fen` to the active user (in memory only).
void modifyCurrentUserCoin(float fen);

}  // namespace zq
