#include "pay/ui/ZQRewardViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ZQRewardViewController::ZQRewardViewController(qint64 entityType, qint64 entityId, QObject* parent)
    : ZQBaseVC(parent), m_entityType(entityType), m_entityId(entityId) {
  setTitle(QStringLiteral("打赏"));
}

void ZQRewardViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  auto* label = new ui::Label;
  label->setFrame(QRectF(0, 120, view()->bounds().width(), 24));
  label->setText(QStringLiteral("感谢您对作品的支持"));
  label->setFont(ui::TextMetrics::shared().font(15));
  label->setTextAlignment(ui::TextAlignment::Center);
  view()->addSubview(label);
}

void ZQRewardVCPresenter::pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) {
  auto* vc = qobject_cast<ui::ViewController*>(screen);
  ui::NavigationController* nav = vc ? vc->navigationController() : nullptr;
  if (nav) nav->pushViewController(new ZQRewardViewController(entityType, entityId), true);
}

}  // namespace zq
