/*
 * Switches between a loading view, a table and an error view as the model's load proceeds, and
 * draws the table from the model's book list. An ad row may sit among the books, so rows after it
 * are one ahead of their book index; the row count, the cells and the taps each ask adRowPosition
 * so that they agree. The banner is created when the view loads, asked for again on each
 * appearance and torn down on disappearance.
 */
#include "store/ui/rankings/ZQRanklistViewController.h"

#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQListScreenParts.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQRanklistVCModel.h"
#include "tracking/ZQTrackableViewController.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
const QString kRanklistViewControllerBookCellId = QStringLiteral("ranklistBookCell");
constexpr double kBannerHeight = 50;
}  // namespace

ZQRanklistViewController::ZQRanklistViewController(std::shared_ptr<ZQCustomCategory> category, qint64 viewType,
                                                   QObject* parent)
    : ZQBaseVC(parent), m_vcModel(new ZQRanklistVCModel(std::move(category), viewType, this)) {}

// Category and view type live in the model alone; the controller keeps no copy that could drift
// from it.
std::shared_ptr<ZQCustomCategory> ZQRanklistViewController::customCategory() const { return m_vcModel->rangkDetailInfo(); }

qint64 ZQRanklistViewController::viewType() const { return m_vcModel->viewType(); }

// View type 5 has no case of its own and shares 16 with every other unlisted type.
qint64 ZQRanklistViewController::trackViewId() const {
  switch (viewType()) {
    case 1: return 13;
    case 2: return 14;
    case 4: return 15;
    default: return 16;
  }
}

double ZQRanklistViewController::navigationHeight() const {
  // The cast is needed because the lookup takes a non-const controller. The result is used without
  // a null check, so the bar must have been added first.
  return customNavigationBar(const_cast<ZQRanklistViewController*>(this))->frame().height();
}

void ZQRanklistViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  QPointer<ZQRanklistViewController> self(this);
  // A change of user redraws the rows from the books already held, without a new load. The table
  // is tested too, since the notice may come before it is made.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self && self->m_table) self->m_table->reloadData();
                                                  });
  // Has to come before navigationHeight is read below, as the table's top edge is taken from this
  // bar's frame.
  addCustomNavigationBar(this);
  setVCTitle(this, customCategory() ? customCategory()->cName : QString());
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackButtonClicked();
  });
  addRightNavigationPlayingBarItem(this);
  const QRectF b = view()->bounds();
  const double N = navigationHeight();
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, N, b.width(), b.height() - N));
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setBackgroundColor(style::kPageBackground);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  m_table->setHidden(true);
  view()->addSubview(m_table);
  m_loadingView = new ZQLoadingWaitingView(m_table->frame());
  m_loadingView->setHidden(true);
  view()->addSubview(m_loadingView);
  // Only the size of this frame lasts: setCenter moves the view to the middle of the bounds, so
  // the 72 has no effect on where it ends up.
  m_errorView = ZQErrorView::errorViewWithFrame(QRectF(0, 72, b.width(), 170));
  m_errorView->setHidden(true);
  m_errorView->setCenter(b.center());
  m_errorView->setErrorMessage(QStringLiteral("获取数据失败，请稍后再试"), QStringLiteral("请检查移动或WIFI网络，或去收听已下载的内容"));
  m_errorView->setButtonTouchEventBlock([self] {
    if (self) self->loadRanklistDataWithFinish(nullptr, ZQRanklistVCModel::kPageSize);
  });
  view()->addSubview(m_errorView);
  // Starts only when the table, loading and error views exist, because an empty list makes
  // showSubViewBaseOnType use them at once.
  loadRanklistDataWithFinish(nullptr, ZQRanklistVCModel::kPageSize);
  createAdView(this, view(), bannerFrame(), this, this);
}

void ZQRanklistViewController::onBackButtonClicked() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQRanklistViewController::showSubViewBaseOnType(int state) {
  // An unknown state is dropped before anything changes, so m_state holds -1 until the first valid
  // call and one of the three states after it.
  if (state != kLoading && state != kList && state != kError) return;
  m_state = state;
  m_loadingView->setHidden(state != kLoading);
  m_table->setHidden(state != kList);
  m_errorView->setHidden(state != kError);
  // Rows are reloaded each time the list is shown, even if it was already showing, so a second
  // reply replaces the rows of the first.
  if (state == kList) m_table->reloadData();
}

// The count is ignored; the model asks for its own kPageSize. The finish callback runs on success
// only.
void ZQRanklistViewController::loadRanklistDataWithFinish(std::function<void()> finish, qint64) {
  // Books already on screen stay there during a reload; the loading view is for an empty list.
  if (m_vcModel->bookList().isEmpty()) showSubViewBaseOnType(kLoading);
  QPointer<ZQRanklistViewController> self(this);
  m_vcModel->loadDataWithSuccessBlock(
      [self, finish](const QVariant&) {
        if (!self) return;
        // A successful load without books also ends here, as a list without book rows and not as
        // an error.
        self->showSubViewBaseOnType(kList);
        if (finish) finish();
      },
      [self](const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        self->m_errorView->setErrorMessage(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage(),
                                           QStringLiteral("请检查移动或WIFI网络，或去收听已下载的内容"));
        // A failed refresh keeps the books that are held. The error view's text has been changed
        // by then, but the view stays hidden.
        if (self->m_vcModel->bookList().isEmpty()) self->showSubViewBaseOnType(kError);
      });
}

qint64 ZQRanklistViewController::adRowPosition() const {
  const qint64 n = m_vcModel->bookList().size();
  const qint64 p = ZQNativeAdsManager::shareNativeAdsManager().nativeAdsShowOrderByDataSourceCount(n);
  // Position n is valid and puts the ad after the last book. With 10 books, 10 is accepted, while
  // 11 or a negative value becomes -1, meaning no ad row.
  return p >= 0 && p <= n ? p : -1;
}

std::shared_ptr<ZQBookDetail> ZQRanklistViewController::bookAtRow(int row) const {
  const qint64 p = adRowPosition();
  if (p >= 0 && row == p) return nullptr;
  // With the ad at row 3, rows 0 to 2 are books 0 to 2, row 3 gives null, and row 4 is book 3.
  const qint64 index = p >= 0 && row > p ? row - 1 : row;
  const auto& books = m_vcModel->bookList();
  return index >= 0 && index < books.size() ? books.at(int(index)) : nullptr;
}

int ZQRanklistViewController::numberOfRowsInSection(ui::TableView*, int) {
  // Must use the same ad test as bookAtRow; otherwise the last book would lose its row or an empty
  // row would follow it.
  return int(m_vcModel->bookList().size() + (adRowPosition() >= 0 ? 1 : 0));
}

double ZQRanklistViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQNewBookListCell::cellHeight();
}

ui::TableViewCell* ZQRanklistViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const qint64 p = adRowPosition();
  if (p >= 0 && path.row == p)
    return ZQNativeAdsManager::shareNativeAdsManager().buildNativeAdsCellWithContentView(table, path, 0);
  // The cast holds because this controller gives the identifier to ZQNewBookListCell objects only;
  // ad rows have returned above.
  auto* cell = static_cast<ZQNewBookListCell*>(table->dequeueReusableCell(kRanklistViewControllerBookCellId));
  if (!cell) {
    cell = new ZQNewBookListCell(ui::TableViewCell::Style::Default, kRanklistViewControllerBookCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  cell->setDataSource(bookAtRow(path.row));
  return cell;
}

void ZQRanklistViewController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const qint64 p = adRowPosition();
  if (p >= 0 && path.row == p) {
    ZQNativeAdsManager::shareNativeAdsManager().reportAdsClickWithUrl(QString());
  } else if (auto book = bookAtRow(path.row)) {
    ZQShell::shared().hiddenTabBar();
    if (ui::NavigationController* nav = navigationController()) nav->pushViewController(new ZQBBookDetailVC(book, 0, nullptr), true);
  }
  // Runs for ad and book rows alike, so neither stays highlighted when the user comes back.
  table->deselectRowAtIndexPath(path, false);
}

QRectF ZQRanklistViewController::bannerFrame() {
  const QRectF b = view()->bounds();
  // In a view 568 high the banner starts at 518 and fills the last 50 points.
  return QRectF(0, b.height() - kBannerHeight, b.width(), kBannerHeight);
}

void ZQRanklistViewController::adViewReceiveAd(ui::View* banner) {
  placeReceivedListBanner(view(), banner, m_table, navigationHeight());
}

void ZQRanklistViewController::adViewRequestFail(ui::View*) {
  // The failure counter decides whether to try again; a retry creates the banner in the same frame
  // and shows it right away.
  if (!shouldRetryListBanner(m_countFailLoadBannerAds)) return;
  createAdView(this, view(), bannerFrame(), this, this);
  if (ZQAdsSDK* banner = zq::adView(this)) banner->showAd();
}

void ZQRanklistViewController::adViewNeedHide(ui::View*) {
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  // A request to hide is honoured only for a signed-in VIP member; for others the banner stays.
  if (!user || !user->isVipMember()) return;
  hideListBanner(this, view(), zq::adView(this), m_table, navigationHeight());
}

void ZQRanklistViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // Set before viewDidAppear reports the page, and again on each appearance. A missing category
  // gives 0.
  pageTrackingState(this).trackingParams = QVariantList{customCategory() ? customCategory()->cId : 0};
  ZQShell::shared().hiddenTabBar();
  showAdView(this, view(), bannerFrame(), this, this);
}

void ZQRanklistViewController::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  ZQUserTrackManager::updateUserTrackWithViewId(trackViewId(), -19);
}

void ZQRanklistViewController::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  // Pushing a book's page also lands here, so the banner goes then; viewWillAppear asks for it
  // again on return.
  destoryAdsView(this);
  ZQNativeAdsManager::shareNativeAdsManager().unBindAdsShowView(nullptr);
}

}  // namespace zq
