#pragma once
// "我的下载": two pages behind a two-tab bar, "已下载" (downloaded books and programmes) and
// "下载中" (unfinished downloads). The screen keeps its right item (now playing, or the
// edit label of the downloading page) in step with the page shown and the edit mode,
// relays edit-mode changes to the downloading page by notification, and refreshes the
// pages on download notifications. While it is visible the downloading page is the
// download manager's delegate.
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQScreenHooks.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>

namespace zq {

class ZQDownloadedListView;
class ZQDownloadingListView;
class ZQScrollView;

// Posted by the screen (itself as object, no user info); the downloading page follows.
inline constexpr const char* ZQDownloadVCNotificationDownloadinglistStartEdit =
    "ZQDownloadVCNotificationDownloadinglistStartEdit";
inline constexpr const char* ZQDownloadinglistVCNotificationDownloadinglistEndedEdit =
    "ZQDownloadinglistVCNotificationDownloadinglistEndedEdit";

class ZQDownloadVC : public ZQBaseVC,
                     public ZQSegementDelegate,
                     public ui::ScrollViewDelegate,
                     public ZQPlayStateDetecting {
  Q_OBJECT
 public:
  static constexpr double kSegmentHeight = 38;
  enum Tab : int { DownloadedTab = 0, DownloadingTab = 1 };
  // Use types of the right item.
  enum RightItemUse : int { NowPlayingUse = 1, EditUse = 2 };

  // Opens on tab 0 ("已下载") or 1 ("下载中").
  explicit ZQDownloadVC(int segmentIndex = DownloadedTab, QObject* parent = nullptr);
  static ZQDownloadVC* initWithSegmentIndex(int segmentIndex) { return new ZQDownloadVC(segmentIndex); }

  int segmentIndex() const { return m_defaultSegmentIndex; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Created on first use.
  ZQSegement* segement();
  ZQScrollView* scrollView();
  ZQDownloadedListView* downloadedView() const { return m_downloadedView; }
  ZQDownloadingListView* downloadingView() const { return m_downloadingView; }
  ZQNavigationBarPlayingButton* rightItem() const { return m_rightItem; }

  void addRightNavigationPlayingOrEditBarItem();
  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;
  // The now-playing look follows the player; the edit look stays shown.
  void detectPlayManagerPlayState() override;

  void registerNotificationEvent();
  void unregisterNotificationEvent();

 private:
  void rightItemTapped();
  void resetRightItemToNowPlaying();
  void setEditText(const QString& text);

  int m_defaultSegmentIndex = DownloadedTab;
  ZQSegement* m_segement = nullptr;
  ZQScrollView* m_scrollView = nullptr;
  ZQDownloadedListView* m_downloadedView = nullptr;
  ZQDownloadingListView* m_downloadingView = nullptr;
  QPointer<ZQNavigationBarPlayingButton> m_rightItem;
  bool m_observing = false;
};

}  // namespace zq
