#pragma once
// One ranking over three periods: a "周榜"/"月榜"/"总榜" segment bar over a paging area with
// one ranking list view per period. A period's list loads when its page is first chosen
// (by the bar or a swipe) and keeps its books afterwards. A banner ad may take the bottom
// of the screen; the pages shrink while it shows.
#include "ads/ui/ZQScreenAds.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/rankings/ZQRankingSingleView.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>

namespace zq {

class ZQSubRankingVC : public ZQBaseVC,
                       public ZQAdsSDKDisplayDelegate,
                       public ui::ScrollViewDelegate,
                       public ZQSegementDelegate,
                       public ZQRankingSingleViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSegmentHeight = 40;

  explicit ZQSubRankingVC(QObject* parent = nullptr);

  QString rankName() const { return m_rankName; }
  void setRankName(const QString& name) { m_rankName = name; }
  qint64 rankCategory() const { return m_rankCategory; }
  void setRankCategory(qint64 category) { m_rankCategory = category; }
  qint64 defalutRankingType() const { return m_defalutRankingType; }
  void setDefalutRankingType(qint64 type) { m_defalutRankingType = type; }
  qint64 curSelectTabIndex() const { return m_curSelectTabIndex; }
  void setCurSelectTabIndex(qint64 index);

  ZQSegement* segementView() const { return m_segementView; }
  ZQScrollView* scrollView() const { return m_scrollView; }
  ZQRankingSingleView* weekRankView() const { return m_weekRankView; }
  ZQRankingSingleView* monthRankView() const { return m_monthRankView; }
  ZQRankingSingleView* overallRankView() const { return m_overallRankView; }
  ZQRankingSingleView* rankViewOfPage(qint64 index) const;
  int adFailureCount() const { return int(m_countFailLoadBannerAds); }
  // The page-view id reported on appearing: 20, 21, 23 for rank types 1, 2, 3, else 22.
  qint64 trackViewId() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void initNavigationBar();
  void onBackButtonClicked();
  void showRankingInfoWithRangeType(qint64 rangeType);
  void selectDefaultSegmentIndex(qint64 index);

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidScroll(ui::ScrollView*) override {}
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;
  void didChooseOneRowInRankingView(const std::shared_ptr<ZQBaseModel>& record) override;

  void adViewReceiveAd(ui::View* adView) override;
  void adViewRequestFail(ui::View* adView) override;
  void adViewNeedHide(ui::View* adView) override;

 private:
  double navigationHeight() const;
  QRectF bannerFrame();
  void setPagesHeight(double height);
  void reloadNativeAdsForPage(qint64 index);

  QString m_rankName;
  qint64 m_rankCategory = 0;
  qint64 m_defalutRankingType = 0;
  qint64 m_curSelectTabIndex = 0;
  qint64 m_countFailLoadBannerAds = 0;
  QPointer<ZQSegement> m_segementView;
  QPointer<ZQScrollView> m_scrollView;
  QPointer<ZQRankingSingleView> m_weekRankView, m_monthRankView, m_overallRankView;
};

}  // namespace zq
