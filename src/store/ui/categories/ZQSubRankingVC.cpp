/*
 * Shows one ranking as three lists side by side, for the week, the month and all time, in a paged
 * scroll view under a segment bar. A tap on the bar arrives in segement and a swipe in
 * scrollViewDidEndDecelerating; both refresh the native ads and go through setCurSelectTabIndex,
 * which loads the list of the new page. m_curSelectTabIndex is the shared state that stops the bar
 * and the scroll view from answering each other twice. A banner at the bottom takes its height
 * from the pages and gives it back when it is removed.
 */
#include "store/ui/categories/ZQSubRankingVC.h"

#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQListScreenParts.h"
#include "models/ZQBook.h"
#include "models/ZQRanking.h"
#include "models/ZQUser.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQTrackableViewController.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

namespace {
constexpr double kBannerHeight = 50;
}  // namespace

ZQSubRankingVC::ZQSubRankingVC(QObject* parent) : ZQBaseVC(parent) {}

// Reads the height of the custom bar, so initNavigationBar has to come first, as it does in
// viewDidLoad. The cast is there because customNavigationBar takes a non-const controller.
double ZQSubRankingVC::navigationHeight() const {
  return customNavigationBar(const_cast<ZQSubRankingVC*>(this))->frame().height();
}

// Pages are numbered from 0; an index other than 0 or 1 gives the overall list.
ZQRankingSingleView* ZQSubRankingVC::rankViewOfPage(qint64 index) const {
  if (index == 0) return m_weekRankView;
  if (index == 1) return m_monthRankView;
  return m_overallRankView;
}

// The rank name, rank category and default type are read while the view loads, so they have to be
// set before that.
void ZQSubRankingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setClipsToBounds(true);
  initNavigationBar();
  const double W = view()->bounds().width();
  const double N = navigationHeight();
  m_segementView = ZQSegement::initInstanceForSegmentWithFrame(
      QRectF(0, N, W, kSegmentHeight), {QStringLiteral("周榜"), QStringLiteral("月榜"), QStringLiteral("总榜")});
  m_segementView->setDelegate(this, this);
  view()->addSubview(m_segementView);
  const double S = m_segementView->frame().height();
  // The pages get what the two bars leave. In a view 667 high with bars of 64 and 40, H is 563.
  const double H = view()->bounds().height() - N - S;
  m_scrollView = new ZQScrollView;
  m_scrollView->setFrame(QRectF(0, N + S, W, H));
  m_scrollView->setDelegate(this, this);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setContentSize(QSizeF(3 * W, H));
  view()->addSubview(m_scrollView);
  // Page indexes start at 0 and periods at 1, hence page + 1. At a width of 375 the lists start at
  // x 0, 375 and 750, which fills the content width of 1125.
  const auto make = [&](int page) {
    auto* list = new ZQRankingSingleView(QRectF(page * W, 0, W, H), page + 1);
    list->setDelegate(this, this);
    list->setBackgroundColor(view()->backgroundColor());
    m_scrollView->addSubview(list);
    return list;
  };
  m_weekRankView = make(0);
  m_monthRankView = make(1);
  m_overallRankView = make(2);
  // The default type counts from 1, and 0 means none was given. Type 2 opens page 1, the month;
  // type 0 loads the week list in place. The lists must exist by now, because loading goes
  // straight to them.
  if (m_defalutRankingType != 0) selectDefaultSegmentIndex(m_defalutRankingType - 1);
  else showRankingInfoWithRangeType(1);
  createAdView(this, view(), bannerFrame(), this, this);
}

void ZQSubRankingVC::initNavigationBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, m_rankName);
  QPointer<ZQSubRankingVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackButtonClicked();
  });
  addRightNavigationPlayingBarItem(this);
}

void ZQSubRankingVC::onBackButtonClicked() {
  // The field is set directly because setCurSelectTabIndex would also load the week list, just as
  // the screen is leaving.
  m_curSelectTabIndex = 0;
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

// rangeType is 1 for the week and 2 for the month; other values load the overall list. A new
// ZQRanking is made for each call, so the lists do not share one.
void ZQSubRankingVC::showRankingInfoWithRangeType(qint64 rangeType) {
  auto ranking = std::make_shared<ZQRanking>();
  ranking->rankType = m_rankCategory;
  ranking->rangeType = rangeType;
  ZQRankingSingleView* list = rangeType == 1 ? m_weekRankView : rangeType == 2 ? m_monthRankView : m_overallRankView;
  if (list) list->loadRankingBookWithRankinginfo(ranking);
}

// More than a setter: an index from 0 to 2 also loads that page's list, even if it is already
// current. Callers that must not load twice compare the index first.
void ZQSubRankingVC::setCurSelectTabIndex(qint64 index) {
  m_curSelectTabIndex = index;
  if (index >= 0 && index <= 2) showRankingInfoWithRangeType(index + 1);
}

void ZQSubRankingVC::selectDefaultSegmentIndex(qint64 index) {
  if (!m_scrollView || !m_segementView) return;
  const double W = view()->bounds().width();
  m_scrollView->scrollRectToVisible(QRectF(index * W, 0, W, m_scrollView->frame().height()), false);
  // The page is current before the bar reports the selection back, so that report
  // changes nothing; the page's period loads once, here.
  m_curSelectTabIndex = index;
  m_segementView->setSelectedIndex(int(index));
  setCurSelectTabIndex(index);
}

// Ads are unbound before new ones are requested. The callback may run after the screen has gone,
// so it holds the list by a guarded pointer and reloads the page that was asked for, even if
// another is showing by then.
void ZQSubRankingVC::reloadNativeAdsForPage(qint64 index) {
  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  ads.unBindAdsShowView(nullptr);
  QPointer<ZQRankingSingleView> list(rankViewOfPage(index));
  ads.reLoadNativeAdsWithCallBackBlock([list] {
    if (list && list->tableView()) list->tableView()->reloadData();
  });
}

void ZQSubRankingVC::segement(ZQSegement*, int index, bool animated) {
  // The current index is ignored. This ends the echo when selectDefaultSegmentIndex sets the bar,
  // and a tap on the selected tab does nothing.
  if (index == m_curSelectTabIndex || index < 0 || index > 2) return;
  reloadNativeAdsForPage(index);
  const double W = view()->bounds().width();
  m_scrollView->scrollRectToVisible(QRectF(index * W, 0, W, m_scrollView->frame().height()), animated);
  setCurSelectTabIndex(index);
}

void ZQSubRankingVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  if (scrollView != m_scrollView) return;
  const double W = view()->bounds().width();
  // Without a width the division below has no usable result.
  if (W <= 0) return;
  // With paging the offset comes to rest on a multiple of the width: 750 / 375 gives page 2.
  const qint64 index = qint64(scrollView->contentOffset().x() / W);
  // The bar reports the change back (segement:), which loads the page when it is new.
  if (m_segementView) m_segementView->setSelectedIndex(int(index));
  // If the bar's report has already gone through segement, m_curSelectTabIndex equals index here
  // and the page is not loaded a second time.
  if (index != m_curSelectTabIndex) {
    reloadNativeAdsForPage(index);
    setCurSelectTabIndex(index);
  }
}

void ZQSubRankingVC::didChooseOneRowInRankingView(const std::shared_ptr<ZQBaseModel>& record) {
  auto book = std::dynamic_pointer_cast<ZQBook>(record);
  if (!book) return;
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(new ZQBBookDetailVC(book), true);
}

// The strip along the bottom edge: in a view 667 high it starts at y 617 and is 50 high.
QRectF ZQSubRankingVC::bannerFrame() {
  const QRectF b = view()->bounds();
  return QRectF(0, b.height() - kBannerHeight, b.width(), kBannerHeight);
}

// Changes heights only, so the pages keep their x positions and the current page stays in view.
// The content is made as high as the frame, which leaves the outer view nothing to scroll
// vertically; the lists have to follow, or their last rows would lie outside the visible area.
void ZQSubRankingVC::setPagesHeight(double height) {
  if (!m_scrollView) return;
  const double W = view()->bounds().width();
  QRectF f = m_scrollView->frame();
  f.setHeight(height);
  m_scrollView->setFrame(f);
  m_scrollView->setContentSize(QSizeF(3 * W, height));
  for (ZQRankingSingleView* list : {m_weekRankView.data(), m_monthRankView.data(), m_overallRankView.data()}) {
    if (!list) continue;
    QRectF lf = list->frame();
    lf.setHeight(height);
    list->setFrame(lf);
  }
}

void ZQSubRankingVC::adViewReceiveAd(ui::View* banner) {
  if (!banner || !m_segementView) return;
  const QRectF b = view()->bounds();
  // The height the banner really has is used, not kBannerHeight. With a view of 667, bars of 64
  // and 40 and a banner of 50, the pages become 513 high.
  const double h = banner->frame().height();
  banner->setHidden(false);
  banner->setFrame(QRectF(0, b.height() - h, b.width(), h));
  setPagesHeight(b.height() - navigationHeight() - m_segementView->frame().height() - h);
}

void ZQSubRankingVC::adViewRequestFail(ui::View*) {
  // shouldRetryListBanner decides from the failure count whether to try again; once it declines,
  // the pages keep their present height.
  if (!shouldRetryListBanner(m_countFailLoadBannerAds)) return;
  createAdView(this, view(), bannerFrame(), this, this);
  if (ZQAdsSDK* banner = zq::adView(this)) banner->showAd();
}

void ZQSubRankingVC::adViewNeedHide(ui::View*) {
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  // The banner is removed only for a signed-in VIP member; for others the request to hide it is
  // ignored.
  if (!user || !user->isVipMember() || !m_segementView) return;
  destoryAdsView(this);
  setPagesHeight(view()->bounds().height() - navigationHeight() - m_segementView->frame().height());
}

void ZQSubRankingVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  pageTrackingState(this).trackingParams = QVariantList{m_rankCategory};
  ZQShell::shared().hiddenTabBar();
  // viewDidDisappear destroys the banner, so it has to be brought back each time the screen
  // appears, for instance on return from a book's detail page.
  showAdView(this, view(), bannerFrame(), this, this);
}

// The ids do not follow the category order: 3 gives 23, while 22 is left for values other than 1,
// 2 and 3. Adding 19 to the category would therefore be wrong for 3.
qint64 ZQSubRankingVC::trackViewId() const {
  switch (m_rankCategory) {
    case 1: return 20;
    case 2: return 21;
    case 3: return 23;
    default: return 22;
  }
}

void ZQSubRankingVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  // The selected tab is reported along with the view id, and 0 stands in when there is no bar.
  ZQUserTrackManager::updateUserTrackWithViewId(trackViewId(), m_segementView ? m_segementView->selectedIndex() : 0);
}

void ZQSubRankingVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  destoryAdsView(this);
}

}  // namespace zq
