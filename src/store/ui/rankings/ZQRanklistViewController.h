#pragma once
// The books of one topic as a single list of book rows (up to 500), cache first, titled
// with the category's name: the router's topics 37 and 38 (view types 1 and 2) and the
// ranking tab's two listener-profile lists (4 and 5). A banner ad may take the bottom.
#include "ads/ui/ZQScreenAds.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq {

class ZQCustomCategory;
class ZQRanklistVCModel;

class ZQRanklistViewController : public ZQBaseVC,
                                 public ZQAdsSDKDisplayDelegate,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum State { kLoading = 0, kList = 1, kError = 2 };

  ZQRanklistViewController(std::shared_ptr<ZQCustomCategory> category, qint64 viewType, QObject* parent = nullptr);

  std::shared_ptr<ZQCustomCategory> customCategory() const;
  qint64 viewType() const;
  ZQRanklistVCModel* vcModel() const { return m_vcModel; }
  ui::TableView* ranklistTableView() const { return m_table; }
  ZQLoadingWaitingView* loadingView() const { return m_loadingView; }
  ZQErrorView* errorView() const { return m_errorView; }
  int shownState() const { return m_state; }
  // The tracking view id of the view type.
  qint64 trackViewId() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void loadRanklistDataWithFinish(std::function<void()> finish, qint64 count);
  void showSubViewBaseOnType(int state);
  void onBackButtonClicked();

  qint64 adRowPosition() const;
  std::shared_ptr<class ZQBookDetail> bookAtRow(int row) const;

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void adViewReceiveAd(ui::View* adView) override;
  void adViewRequestFail(ui::View* adView) override;
  void adViewNeedHide(ui::View* adView) override;

 private:
  QRectF bannerFrame();
  double navigationHeight() const;

  ZQRanklistVCModel* m_vcModel = nullptr;
  QPointer<ui::TableView> m_table;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ZQErrorView> m_errorView;
  int m_state = -1;
  qint64 m_countFailLoadBannerAds = 0;
};

}  // namespace zq
