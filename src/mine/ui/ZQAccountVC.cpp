#include "mine/ui/ZQAccountVC.h"

#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/ui/Label.h"
#include "social/ui/ZQMessageEntryView.h"

namespace zq {

ZQAccountVC::ZQAccountVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQAccountVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  ui::Label* role = showScreenRole(this, QStringLiteral("帐号"), QStringLiteral("帐号：资料、钱包、消息、设置"));
  m_messageEntry = new ZQMessageEntryView(
      this, QRectF(0, role->frame().bottom() + 30, view()->bounds().width(), ZQMessageEntryView::kHeight));
  view()->addSubview(m_messageEntry);
}

void ZQAccountVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->showTabBar();
  if (m_messageEntry) m_messageEntry->refresh();
}

}  // namespace zq
