#pragma once
// The reader's book store home ("书城", the reader home's second page): one transparent
// table under the reader home's bar whose header is the banner of recommended books,
// over a stretchy pull-down header showing the current banner book's cover blurred. The
// table's first section holds the five entries; each further section shows one section of
// the view model (a cover list as a header row, book rows and a "more" row; a grid, a
// ranking or a book list as one row). Pulling far enough refreshes the whole home; the
// refresh ends once the fetch has ended and the finger is up. Taps run the view model's
// commands, which open the pages.
#include <QPointer>

#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/store/ui/ZQRBookStoreViewModel.h"
#include "reader/store/ui/ZQRCycleView.h"

namespace zq {

class ZQRBookStoreViewController : public ZQRTableViewController,
                                   public XLCycleScrollViewDatasource,
                                   public XLCycleScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreViewController";
  static constexpr double kBannerHeight = 168, kRefreshHeaderHeight = 232;
  // The row height of a section this screen does not know.
  static constexpr double kUnknownRowHeight = 200;

  explicit ZQRBookStoreViewController(std::shared_ptr<ZQRBookStoreViewModel> viewModel, QObject* parent = nullptr);
  ~ZQRBookStoreViewController() override;
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreViewModel> model() const { return viewModelAs<ZQRBookStoreViewModel>(); }

  ZQRHeaderRefreshView* headerRefreshView() const { return m_headerRefreshView; }
  ZQRCycleView* cycleView() const { return m_cycleView; }

  // ---- screen hooks ----
  void createContentView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  ui::View* assistContentView() override;
  double loadingViewCenterTopMargin() const override { return 116; }
  // Top 48 (18 on a 480-point-tall screen).
  ui::EdgeInsets errorViewInsets() const override;
  // The error view shows no picture.
  void handleCustomErrorView() override;
  QList<ui::View*> zqr_needHiddenViews() override { return {}; }

  // The banner: hidden with its timer stopped and the header's default picture without
  // books; otherwise shown on its current page (the last one when the list shrank below
  // it), reloaded and started, unless the header is refreshing.
  void refreshCycleView();
  qint64 validBannerPageIndex() const;

  // ---- table ----
  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  // ---- banner ----
  qint64 numberOfPages() override;
  ui::View* pageAtIndex(qint64 index) override;
  void didClickPage(XLCycleScrollView* csView, qint64 index) override;

  // ---- scrolling ----
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView* scrollView, bool decelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  // The section view model shown by a table section from 1 on.
  std::shared_ptr<ZQRItemViewModel> sectionAt(int tableSection) const;
  void bindHome();
  void fingerUp();

  QPointer<ZQRHeaderRefreshView> m_headerRefreshView;
  QPointer<ZQRCycleView> m_cycleView;
  QList<Observation> m_observations;
};

}  // namespace zq
