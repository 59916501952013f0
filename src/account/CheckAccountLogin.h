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
// Adds the coins of `fen` to the active user (in memory only).
void modifyCurrentUserCoin(float fen);

}  // namespace zq
