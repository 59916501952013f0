#pragma once
// The more page of the collection square: "推荐", "最新" and "好评" lists of collections
// under a segment bar, side by side in a paging scroll view, with the lists' native ad kept
// in step with the chosen page.
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>

namespace zq {

class ZQListenFolderListVC;
class ZQScrollView;

class ZQMoreListenFolderVC : public ZQBaseVC, public ZQSegementDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSegmentHeight = 38;
  // initWithSelectedSegmentIndex:
  explicit ZQMoreListenFolderVC(qint64 selectedIndex, QObject* parent = nullptr);

  // The native-ad placement of the collection lists (configuration).
  static qint64 nativeAdPlacement();

  qint64 defaultSelectedIndex() const { return m_defaultSelectedIndex; }
  ZQSegement* folderSegment();
  ZQScrollView* contentSV();
  ZQListenFolderListVC* recomendFolderVC() const { return m_recommend; }
  ZQListenFolderListVC* newestFolderVC() const { return m_newest; }
  ZQListenFolderListVC* goodFolderVC() const { return m_good; }
  // 0 the recommended list, 1 the newest, any other the well-rated one.
  ZQListenFolderListVC* listForPage(qint64 page) const;

  void onBackButtonClicked();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void reloadAdThenList(qint64 page);

  qint64 m_defaultSelectedIndex = 0;
  ZQSegement* m_segment = nullptr;
  ZQScrollView* m_scroll = nullptr;
  QPointer<ZQListenFolderListVC> m_recommend;
  QPointer<ZQListenFolderListVC> m_newest;
  QPointer<ZQListenFolderListVC> m_good;
};

}  // namespace zq
