#include "pay/ui/ZQRewardViewController.h"

#include "platform/ui/NavigationController.h"

namespace zq {

ZQRewardViewController::ZQRewardViewController(qint64 entityType, qint64 entityId, QObject* parent)
    : ZQBaseVC(parent), m_entityType(entityType), m_entityId(entityId) {
  setTitle(QStringLiteral("打赏鼓励"));
  // The tipping page itself is not built yet: the base screen shows its bar and way back.
  setNotBuiltYet(true);
}

void ZQRewardVCPresenter::pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) {
  auto* vc = qobject_cast<ui::ViewController*>(screen);
  ui::NavigationController* nav = vc ? vc->navigationController() : nullptr;
  if (nav) nav->pushViewController(new ZQRewardViewController(entityType, entityId), true);
}

}  // namespace zq
