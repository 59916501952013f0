#pragma once
// The tipping screen of one entity (book 4, programme 2), not built yet, and the presenter
// through which the account gate opens it, pushed on the calling screen's navigation
// controller.
#include "account/CheckAccountLogin.h"
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQRewardViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  ZQRewardViewController(qint64 entityType, qint64 entityId, QObject* parent = nullptr);
  qint64 entityType() const { return m_entityType; }
  qint64 entityId() const { return m_entityId; }

 private:
  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
};

class ZQRewardVCPresenter : public ZQRewardPresenter {
 public:
  void pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) override;
};

}  // namespace zq
