/*
 * Hosts the local listening history below a custom navigation bar and refills it both when the
 * screen is about to appear and when the play-history-changed notification arrives. Both refresh
 * paths reach the list through one accessor, which builds it on first use. The observer is
 * registered once the view has loaded and removed in the destructor.
 */
#include "mine/ui/tab/ZQHistoryListVC.h"

#include <QPointer>

#include "PlayAudio/PlayerManager/AudioHistorySave.h"
#include "mine/ui/tab/ZQHistoryListView.h"
#include "platform/foundation/NotificationCenter.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"

namespace zq {

ZQHistoryListVC::ZQHistoryListVC(QObject* parent) : ZQBaseVC(parent) {}

ZQHistoryListVC::~ZQHistoryListVC() { NotificationCenter::defaultCenter().removeObserver(this); }

// The frame is worked out once, from the view's bounds at the first call: a bar of 64 in a view
// 667 high leaves a list 603 high.
ZQHistoryListView* ZQHistoryListVC::historyListView() {
  if (m_list) return m_list;
  const double bar = customBarHeight();
  const QRectF b = view()->bounds();
  m_list = new ZQHistoryListView(QRectF(0, bar, b.width(), b.height() - bar), 0);
  return m_list;
}

void ZQHistoryListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  QPointer<ZQHistoryListVC> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQPlayManagerNotificationPlayHistoryChanged),
                                                  nullptr, [self](const Notification&) {
                                                    // The guarded pointer makes a notification that
                                                    // outlives the screen do nothing.
                                                    if (self) self->historyListView()->loadHistoryData();
                                                  });
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("最近收听"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(historyListView());
  bringNavigationBarToFront(this);
}

void ZQHistoryListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  historyListView()->loadHistoryData();
}

}  // namespace zq
