#pragma once
// The screen over ZQRBookDetailVM, titled "书籍详情" in the reader's bar: below the bar a
// segment bar with the tabs' titles, and below that a horizontally paging area with the
// tab screens side by side (the first in view). A title tap scrolls to its tab, animated;
// a swipe selects the title of the tab it settles on. While a tab's remote fetch runs and
// the detail tab has nothing to show, the loading view shows alone. A login to a real
// account reloads every tab from the service.
#include <QList>
#include <QPointer>

#include "platform/ui/ScrollView.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/framework/ui/base/ZQRViewController.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq {

class ZQRBookDetailVC : public ZQRViewController, public ZQSegementDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookDetailVC";
  explicit ZQRBookDetailVC(std::shared_ptr<ZQRBookDetailVM> viewModel, QObject* parent = nullptr);
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookDetailVM> model() const { return viewModelAs<ZQRBookDetailVM>(); }

  void viewDidLoad() override;
  void createContentView() override;
  ui::EdgeInsets contentInsets() const override { return {64, 0, 0, 0}; }
  // The segment bar and the paging area: what the loading view hides.
  QList<ui::View*> zqr_needHiddenViews() override;

  ZQSegement* segmentedControl() const { return m_segmentedControl; }
  ZQScrollView* scrollView() const { return m_scrollView; }
  // The tab screens in tab order.
  const QList<ui::ViewController*>& viewControllers() const { return m_viewControllers; }
  // Stores the tab screens and titles the segment bar after their view models.
  void setViewControllers(const QList<ui::ViewController*>& viewControllers);
  // Shows tab `itemType` at once and selects its title.
  void jumpToDetailOrChapterListWithItemType(qint64 itemType);

  // The segment bar's choice scrolls to its tab.
  void segement(ZQSegement* segement, int index, bool animated) override;
  // A settled swipe selects the title of the tab in view.
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void initialize();
  // The screen of one tab; null for a tab without one.
  ZQRViewController* makeTabScreen(const std::shared_ptr<ZQRViewModel>& tab);
  // The index of the tab screen of `tab`; -1 when it has none.
  int indexOfTab(const std::shared_ptr<ZQRViewModel>& tab) const;
  void updateLoadingView();
  void reloadTabsAfterLogin();

  QPointer<ZQSegement> m_segmentedControl;
  QPointer<ZQScrollView> m_scrollView;
  QList<ui::ViewController*> m_viewControllers;
};

}  // namespace zq
