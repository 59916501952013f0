#pragma once
// Opens the VIP membership page for the account gate: pushed on the calling screen's
// navigation controller.
#include "account/CheckAccountLogin.h"

namespace zq {

class ZQVipMemberPresenter : public ZQVIPPurchasePresenter {
 public:
  void pushVIPPurchaseFrom(QObject* screen) override;
};

}  // namespace zq
