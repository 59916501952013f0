#pragma once
// Opens the reader's coin recharge page for the account gate: the calling screen's
// navigation controller is handed to the reader's stack keeper first, so the reader pages
// opened from the recharge page push on it too.
#include "account/CheckAccountLogin.h"

namespace zq {

class ZQRRechargePresenter : public ZQCoinPurchasePresenter {
 public:
  void pushCoinPurchaseFrom(QObject* screen) override;
};

}  // namespace zq
