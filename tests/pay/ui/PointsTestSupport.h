#pragma once
// The points page against the local service: the page pushed on the tab's stack with its
// two lists loaded, and ways to reach their rows, the pop-ups and what the service heard.
#include "MoneyScreensSupport.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQExchangeListVC.h"
#include "pay/ui/ZQExchangeTipHUD.h"
#include "pay/ui/ZQMissionListVC.h"
#include "pay/ui/ZQMyStandingTopView.h"
#include "pay/ui/ZQStandingListVC.h"
#include "platform/ui/Label.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq::test {

class PointsTest : public MoneyScreenTest {
 protected:
  static inline const QString kTaskList = QStringLiteral("/zzharu/integral/taskList.action");
  static inline const QString kTaskEvent = QStringLiteral("/zzharu/integral/taskEvent.action");
  static inline const QString kSwapList = QStringLiteral("/zzharu/integral/swapList.action");
  static inline const QString kSwap = QStringLiteral("/zzharu/integral/pointSwap.action");
  static inline const QString kExtInfo = QStringLiteral("/zzharu/userclient/userExtInfo.action");

  // Pushes the points page showing `viewType` first and waits for its loads.
  ZQStandingListVC* openPage(qint64 viewType = 0) {
    auto* page = new ZQStandingListVC;
    page->setViewType(viewType);
    push(page);
    return page;
  }
  static std::shared_ptr<ZQUser> user() { return ZQUserManager::shareUserManager().activeUser(); }
  static QString figure(ZQStandingListVC* page) { return page->topView()->pointsLabel()->text(); }
  template <typename Cell>
  Cell* cell(ui::TableView* table, const ui::IndexPath& path) {
    table->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    return qobject_cast<Cell*>(driver->cellAt(table, path));
  }
  // The exchange pop-up on the key window, when one shows.
  ZQExchangeTipHUD* tipHUD() const {
    for (ui::View* v : driver->allViews(ui::Window::keyWindow()))
      if (auto* hud = dynamic_cast<ZQExchangeTipHUD*>(v->viewDelegate())) return hud;
    return nullptr;
  }
  // The screen presented over `screen` (by it, a container of it or the root).
  ui::ViewController* presented(ui::ViewController* screen) const {
    for (ui::ViewController* v = screen; v; v = v->parentViewController())
      if (v->presentedViewController()) return v->presentedViewController();
    return mainVC->presentedViewController();
  }
  int count(const QString& path) const { return int(received(path).size()); }
};

}  // namespace zq::test
