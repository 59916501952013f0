/*
 * Lists the user's listening history below a custom navigation bar and turns a chosen record into
 * a new recommendation composer. The group id is read at the moment of the choice, so it has to be
 * set by then to reach the composer.
 */
#include "social/ui/groups/ZQLGRecommendListVC.h"

#include <QPointer>

#include "mine/ui/tab/ZQHistoryListView.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/groups/ZQLGRecommendPostVC.h"

namespace zq {

ZQLGRecommendListVC::ZQLGRecommendListVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("推荐好书给听友"));
}

void ZQLGRecommendListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  setupUI();
}

void ZQLGRecommendListVC::setupNavBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("推荐好书给听友"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
}

void ZQLGRecommendListVC::setupUI() {
  setupNavBar();
  const double barHeight = customBarHeight();
  const QRectF frame(0, barHeight, Device::profile().screenSize().width(), view()->bounds().height() - barHeight);
  m_historyListView = new ZQHistoryListView(frame, 1, QString(), QStringLiteral("没有可推荐的内容"),
                                            QStringLiteral("你还没有在墨鲸听书收听过书籍或节目哦"));
  view()->addSubview(m_historyListView);
  // The list was added after the bar and would otherwise lie above it.
  bringNavigationBarToFront(this);
  m_historyListView->loadHistoryData();
  QPointer<ZQLGRecommendListVC> self(this);
  m_historyListView->setSelectListenRecommend([self](const std::shared_ptr<ZQPlayHistory>& history) {
    // The list keeps this block, so the screen may be gone when it runs.
    if (!self) return;
    auto* composer = new ZQLGRecommendPostVC;
    composer->setPlayHistory(history);
    composer->setCurGroupId(self->m_curGroupId);
    if (ui::NavigationController* nav = self->navigationController()) {
      nav->pushViewController(composer, true);
    } else {
      // Without a navigation controller nothing takes the composer over, so it is freed here.
      delete composer;
    }
  });
}

}  // namespace zq
