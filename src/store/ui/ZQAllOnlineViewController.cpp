#include "store/ui/ZQAllOnlineViewController.h"

#include "app/ui/CustomNavigationBar.h"
#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace zq {

namespace {
const QStringList& pageTitles() {
  static const QStringList titles = {QStringLiteral("推荐"), QStringLiteral("分类"), QStringLiteral("排行"),
                                     QStringLiteral("VIP")};
  return titles;
}
}  // namespace

ZQAllOnlineViewController::ZQAllOnlineViewController(QObject* parent) : ZQBaseVC(parent) {}

void ZQAllOnlineViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  m_role = showScreenRole(this, QStringLiteral("听吧"), QString());
  m_segement = ZQSegement::initInstanceForNaviBarWithFrame(QRectF(0, 0, 240, 30), pageTitles());
  m_segement->setDelegate(this, this);
  customNavigatioItem(this)->setTitleView(m_segement);
  // The segment control takes the title's place.
  if (ui::Label* title = customNavigationBarTitleView(this)) title->setHidden(true);
  m_segement->setSelectedIndex(0);
}

void ZQAllOnlineViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->showTabBar();
}

void ZQAllOnlineViewController::segement(ZQSegement*, int index, bool) {
  if (m_role) m_role->setText(QStringLiteral("听吧 · %1页").arg(pageTitles().value(index)));
}

}  // namespace zq
