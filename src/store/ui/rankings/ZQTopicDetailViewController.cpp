/*
 * Shows a topic as one table section and switches between table, loading, error and empty views by
 * a state number. The controller and its model hold the same ZQTopic: the model writes a reply
 * into it, then the success block copies the books to m_booklists and reloads the table. The row
 * methods share one numbering based on the book count, so a change to the row order has to be made
 * in all of them. The topic must be set before the view loads, since viewDidLoad starts the first
 * request.
 */
#include "store/ui/rankings/ZQTopicDetailViewController.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "base/ImageURL.h"
#include "base/ImageWebCache.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQListScreenParts.h"
#include "models/ZQBookDetail.h"
#include "models/ZQTopic.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "store/ui/ZQStoreArt.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQTopicDescCell.h"
#include "store/ui/rankings/ZQTopicDetailVCModel.h"
#include "store/ui/rankings/ZQTopicListVC.h"
#include "tracking/ZQTrackableViewController.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
// Each identifier stands for one cell class, which is what makes the static casts on dequeued
// cells valid.
const QString kDescCellId = QStringLiteral("descCellIdentifier");
const QString kTopicDetailViewControllerBookCellId = QStringLiteral("topicBookListCell");
// Kept apart from the other blank identifier because the two cells are decorated differently when
// created: one gets a strip of fixed height, the other a coloured content view.
const QString kBlankStripId = QStringLiteral("topicDetailBlankCell");
const QString kTopicDetailViewControllerHeaderId = QStringLiteral("TopicDetailSectionHeaderCell");
const QString kMoreTopicId = QStringLiteral("moreTopicCell");
const QString kBlankId = QStringLiteral("BlankCell");
constexpr double kTopicDetailViewControllerBannerHeight = 50;
constexpr qint64 kTopicShownEvent = 6;
constexpr qint64 kTopicOpenedEvent = 5;
}  // namespace

ZQTopicDetailViewController::ZQTopicDetailViewController(qint64 style, QObject* parent)
    : ZQBaseVC(parent), m_vcModel(new ZQTopicDetailVCModel(this)) {
  registerStoreArt();
  // Has to be set before the first load, as the model decides from it whether to ask for
  // suggestions.
  m_vcModel->style = style;
}

ZQTopicDetailViewController::ZQTopicDetailViewController(ui::TableView::Style, QObject* parent)
    : ZQTopicDetailViewController(qint64(ZQTopicDetailVCModel::kStyleStandard), parent) {}

qint64 ZQTopicDetailViewController::topicStyle() const { return m_vcModel->style; }

bool ZQTopicDetailViewController::isStandard() const { return m_vcModel->style == ZQTopicDetailVCModel::kStyleStandard; }

// Testing the left topic is enough, because the model fills left before right. With a single
// suggestion the right one can be null.
bool ZQTopicDetailViewController::hasSuggestions() const { return isStandard() && m_vcModel->leftMoreTopic != nullptr; }

// Both pointers refer to one object, so what the model writes in handleApiData can be read through
// m_topic without copying back.
void ZQTopicDetailViewController::setTopicDetailInfo(std::shared_ptr<ZQTopic> topic) {
  m_topic = topic;
  m_vcModel->topicInfo = std::move(topic);
}

// The bar is dereferenced without a test, so addCustomNavigationBar must have run first, as it
// does in viewDidLoad.
double ZQTopicDetailViewController::navigationHeight() const {
  return customNavigationBar(const_cast<ZQTopicDetailViewController*>(this))->frame().height();
}

void ZQTopicDetailViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  // The callbacks below can run after the page is gone. The QPointer turns null then, and each of
  // them tests it.
  QPointer<ZQTopicDetailViewController> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackButtonClicked();
  });
  addRightNavigationPlayingBarItem(this);
  const QRectF b = view()->bounds();
  const double N = navigationHeight();
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, N, b.width(), b.height() - N));
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setBackgroundColor(ZQTools::getGlobalBackgroundColor());
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  // Stays hidden until showSubViewBaseOnType is given kContent.
  m_table->setHidden(true);
  if (isStandard()) {
    m_coverImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("loading_cover_big")));
    // Keeps a 320 by 106 shape at any width: a 375 wide view gives a height of about 124. That is
    // close to the shape of the 720x238 picture requested later.
    m_coverImageView->setFrame(QRectF(0, 0, b.width(), 106 * b.width() / 320));
    m_coverImageView->setClipsToBounds(true);
    m_table->setTableHeaderView(m_coverImageView);
  }
  view()->addSubview(m_table);
  m_loadingView = new ZQLoadingWaitingView(m_table->frame());
  m_loadingView->setHidden(true);
  view()->addSubview(m_loadingView);
  m_errorView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, b.width(), 0));
  m_errorView->setHidden(true);
  m_errorView->setCenter(b.center());
  m_errorView->setErrorMessage(QStringLiteral("网络连接失败"), QStringLiteral("无法连接到网络，请检查当前网络设置"));
  // The retry button passes false and so lets the cache answer, while the first load, pull to
  // refresh and a user change pass true.
  m_errorView->setButtonTouchEventBlock([self] {
    if (self) self->requestDataIgnoreCache(false);
  });
  view()->addSubview(m_errorView);
  // Runs before the refresh header is attached, so the completion blocks look the header up and
  // test it for null.
  requestDataIgnoreCache(true);
  zq_addLegendHeaderWithRefreshingBlock(m_table, [self] {
    if (self) self->requestDataIgnoreCache(true);
  });
  createAdView(this, view(), bannerFrame(), this, this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->requestDataIgnoreCache(true);
                                                  });
  ZQStatisticsManager::shareManager().statisticsWithType(kTopicShownEvent);
}

// Created on first need and hidden at first, so merely asking for it shows nothing. It reads the
// table's frame and therefore works only once viewDidLoad has built the table.
ZQErrorView* ZQTopicDetailViewController::emptyView() {
  if (!m_emptyView) {
    m_emptyView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, m_table->frame().width(), 0));
    m_emptyView->setHidden(true);
    m_emptyView->setErrorMessage(QStringLiteral("获取数据失败，请稍后再试"), QStringLiteral("请检查移动或WIFI网络，或去收听已下载的内容"));
    view()->addSubview(m_emptyView);
    // For a view 667 high this gives (667 - 80) / 2 = 293.5, and 273.5 from system version 7.0 on.
    double y = (view()->bounds().height() - 44 - 36) / 2;
    if (Device::systemVersionAtLeast(QStringLiteral("7.0"))) y -= 20;
    m_emptyView->setCenter(QPointF(m_table->center().x(), y));
  }
  return m_emptyView;
}

void ZQTopicDetailViewController::onBackButtonClicked() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

// Called after every load result, because the name may only arrive with the reply. Until there is
// a name, the fixed title stands in.
void ZQTopicDetailViewController::setupNavTitle() {
  setVCTitle(this, m_topic && !m_topic->name.isEmpty() ? m_topic->name : QStringLiteral("墨鲸听书"));
}

void ZQTopicDetailViewController::showSubViewBaseOnType(qint64 state) {
  // Numbers outside the enum change neither the views nor the remembered state.
  if (state < kLoading || state > kEmpty) return;
  m_state = int(state);
  m_loadingView->setHidden(state != kLoading);
  m_table->setHidden(state != kContent);
  m_errorView->setHidden(state != kError);
  // Only this state creates the empty view. The others go through the member pointer, so they hide
  // it if it exists and do not build it needlessly.
  if (state == kEmpty) emptyView()->setHidden(false);
  else if (m_emptyView) m_emptyView->setHidden(true);
  // The rows are read from m_booklists here, so callers must update the list before switching to
  // kContent.
  if (state == kContent) m_table->reloadData();
}

void ZQTopicDetailViewController::requestDataIgnoreCache(bool ignoreCache) {
  // With books already on screen a reload leaves the table visible, and only a page without books
  // changes to the loading view.
  if (!m_topic || m_topic->booklistArray.isEmpty()) showSubViewBaseOnType(kLoading);
  QPointer<ZQTopicDetailViewController> self(this);
  m_vcModel->loadDataWithSuccessBlock(
      [self](const QVariant&) {
        if (!self) return;
        const auto& topic = self->m_topic;
        // The table works on its own copy of the list, because the model replaces the topic's list
        // on the next reply, before the table is reloaded.
        self->m_booklists = topic ? topic->booklistArray : ZQList<ZQBookDetail>();
        // The cover view exists only in the standard style.
        if (self->isStandard() && self->m_coverImageView && topic)
          zq_setImageWithURL(self->m_coverImageView, imageUrlWithSizeTail(QStringLiteral("720x238"), topic->cover),
                             ui::ImageStore::named(QStringLiteral("loading_cover_big")));
        if (ZQRefreshHeader* h = header(self->m_table)) h->endRefreshing();
        // A present but empty description still counts as something to show.
        const bool nothing = !topic || (topic->cover.isEmpty() && topic->desc.isNull() && topic->booklistArray.isEmpty());
        self->showSubViewBaseOnType(nothing ? kEmpty : kContent);
        self->setupNavTitle();
      },
      [self](const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        if (ZQRefreshHeader* h = header(self->m_table)) h->endRefreshing();
        // The error can be null, for example when the reply carried no usable list, and the
        // default message is shown then.
        if (ZQNetManager::networkIsAvailable())
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
        // A failed refresh of a page that has books shows just the tip and keeps the old rows. The
        // full error view is for a page with nothing to show.
        if (!self->m_topic || self->m_topic->booklistArray.isEmpty()) self->showSubViewBaseOnType(kError);
        self->setupNavTitle();
      },
      ignoreCache);
}

// Standard style with 3 books: row 0 is the description, 1 to 3 the books and 4 a grey strip, 5
// rows in all. Suggestions add the header at 5, the two pictures at 6 and a blank at 7, which
// makes 8.
int ZQTopicDetailViewController::numberOfRowsInSection(ui::TableView*, int) {
  const int n = int(m_booklists.size());
  if (!isStandard()) return n;
  return n + (hasSuggestions() ? 5 : 2);
}

std::shared_ptr<ZQBookDetail> ZQTopicDetailViewController::bookAtRow(int row) const {
  // The description row shifts the books down by one in the standard style. Row 0 gives index -1,
  // and rows after the books give an index past the end, so both return null.
  const int index = isStandard() ? row - 1 : row;
  return index >= 0 && index < m_booklists.size() ? m_booklists.at(index) : nullptr;
}

// Follows the same row order as cellForRowAtIndexPath. The rows from n + 2 on are asked for only
// when there are suggestions.
double ZQTopicDetailViewController::heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (!isStandard()) return ZQNewBookListCell::cellHeight();
  const int n = int(m_booklists.size());
  const int r = path.row;
  if (r == 0) return ZQTopicDescCell::heightWithTopicInfo(table, m_vcModel->topicInfo);
  if (r <= n) return ZQNewBookListCell::cellHeight();
  // Equals the strip height that cellForRowAtIndexPath passes for this row, so the strip fills it
  // exactly.
  if (r == n + 1) return 10;
  if (r == n + 2) return 45;
  if (r == n + 3) return 104;
  return 20;
}

ui::TableViewCell* ZQTopicDetailViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const int n = int(m_booklists.size());
  const int r = path.row;
  // Makes the two kinds of filler cell. The colour or strip is added only on creation, since a
  // reused cell still has it and would otherwise gather one more strip on each reuse. The strip
  // height has no effect when the whole content view is coloured.
  const auto plain = [table](const QString& id, double stripHeight, bool wholeContent) {
    ui::TableViewCell* cell = table->dequeueReusableCell(id);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      if (wholeContent) {
        cell->contentView()->setBackgroundColor(style::kPageBackground);
      } else {
        auto* strip = new ui::View;
        strip->setFrame(QRectF(0, 0, Device::profile().width, stripHeight));
        strip->setBackgroundColor(style::kPageBackground);
        cell->contentView()->addSubview(strip);
      }
    }
    return cell;
  };
  if (isStandard() && r == 0) {
    auto* cell = static_cast<ZQTopicDescCell*>(table->dequeueReusableCell(kDescCellId));
    if (!cell) {
      cell = new ZQTopicDescCell(ui::TableViewCell::Style::Default, kDescCellId);
      // These two stay the same for the life of the page, so they are set once, whereas the topic
      // is set again on each use of the cell.
      cell->setShareReferView(view());
      cell->setCurrentVC(this);
    }
    cell->setTopicInfo(m_vcModel->topicInfo);
    return cell;
  }
  // In books-only style every row takes this branch, so the checks further down deal with standard
  // rows only.
  if (!isStandard() || r <= n) {
    auto* cell = static_cast<ZQNewBookListCell*>(table->dequeueReusableCell(kTopicDetailViewControllerBookCellId));
    if (!cell) cell = new ZQNewBookListCell(ui::TableViewCell::Style::Default, kTopicDetailViewControllerBookCellId);
    cell->setDataSource(bookAtRow(r));
    return cell;
  }
  if (r == n + 1) return plain(kBlankStripId, 10, false);
  if (r == n + 2) {
    auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kTopicDetailViewControllerHeaderId));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kTopicDetailViewControllerHeaderId, true);
      cell->contentView()->setBackgroundColor(style::kWhite);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    // Set on each use rather than on creation, because a later load can change the flag.
    cell->rightButton()->setHidden(!m_vcModel->showMoreButton);
    QPointer<ZQTopicDetailViewController> self(this);
    cell->setRightBtnTapBlock([self](qint64) {
      // The test comes before the new list controller is made, so none is left without an owner
      // when there is no navigation controller.
      if (!self || !self->navigationController()) return;
      self->navigationController()->pushViewController(new ZQTopicListVC, true);
    });
    cell->setShowBottomLine(false);
    cell->setTitleText(QStringLiteral("更多专题"));
    return cell;
  }
  if (r == n + 3) {
    auto* cell = static_cast<ZQTwoRectImageCell*>(table->dequeueReusableCell(kMoreTopicId));
    if (!cell) cell = new ZQTwoRectImageCell(ui::TableViewCell::Style::Default, kMoreTopicId);
    cell->setDelegate(this, this);
    // The right topic is the first argument and the left one the second. Swapping them would
    // mirror the pictures.
    cell->configurateDataSourceWithRight(m_vcModel->rightMoreTopic, m_vcModel->leftMoreTopic);
    return cell;
  }
  return plain(kBlankId, 20, true);
}

void ZQTopicDetailViewController::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  if (auto* row = qobject_cast<ZQNewBookListCell*>(cell)) {
    const auto book = bookAtRow(path.row);
    // Compares pointers, not book ids, so the whole line goes to the row holding the very object
    // that ends the list.
    row->setShowWholeBottomLine(book && !m_booklists.isEmpty() && m_booklists.last() == book);
  } else if (auto* more = qobject_cast<ZQTwoRectImageCell*>(cell)) {
    more->setTopSpace(0.1);
    more->updateConstraints();
    more->layoutIfNeeded();
  }
}

void ZQTopicDetailViewController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (isStandard() && path.row == 0) return;
  const auto book = bookAtRow(path.row);
  // Ends taps on the strip, the header, the picture row and the blank. The topic pictures report
  // through ZQTwoRectImageCellDidSelectDataSource instead.
  if (!book) return;
  ZQShell::shared().hiddenTabBar();
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQBBookDetailVC(std::static_pointer_cast<ZQBook>(book)), true);
}

void ZQTopicDetailViewController::ZQTwoRectImageCellDidSelectDataSource(ZQTwoRectImageCell*,
                                                                       const std::shared_ptr<ZQBaseModel>& data) {
  auto topic = std::dynamic_pointer_cast<ZQTopic>(data);
  // An empty picture slot or a model of another type gives null and opens nothing.
  if (!topic) return;
  auto* detail = new ZQTopicDetailViewController(qint64(ZQTopicDetailVCModel::kStyleStandard));
  // Must precede the push: the new page starts its request as soon as its view loads, with the id
  // of this topic.
  detail->setTopicDetailInfo(topic);
  // The page was created without a parent, so if nothing can take it over it has to be deleted
  // here. The local topic pointer keeps the name valid for the statistics call below.
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(detail, true);
  else delete detail;
  ZQStatisticsManager::shareManager().statisticsWithType(kTopicOpenedEvent, QStringLiteral("【专题】%1").arg(topic->name));
}

// A strip along the bottom edge: in a view 568 high it runs from 518 to 568.
QRectF ZQTopicDetailViewController::bannerFrame() {
  const QRectF b = view()->bounds();
  return QRectF(0, b.height() - kTopicDetailViewControllerBannerHeight, b.width(), kTopicDetailViewControllerBannerHeight);
}

void ZQTopicDetailViewController::adViewReceiveAd(ui::View* banner) {
  placeReceivedListBanner(view(), banner, m_table, navigationHeight());
}

void ZQTopicDetailViewController::adViewRequestFail(ui::View*) {
  // The failure count is a member, so the decision to retry spans all failures of this page rather
  // than one attempt.
  if (!shouldRetryListBanner(m_countFailLoadBannerAds)) return;
  createAdView(this, view(), bannerFrame(), this, this);
  if (ZQAdsSDK* banner = zq::adView(this)) banner->showAd();
}

void ZQTopicDetailViewController::adViewNeedHide(ui::View*) {
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  // Without an active user, or with one who is not a VIP member, the banner stays.
  if (!user || !user->isVipMember()) return;
  hideListBanner(this, view(), zq::adView(this), m_table, navigationHeight());
}

void ZQTopicDetailViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // A page without a topic is tracked with id 0.
  pageTrackingState(this).trackingParams = QVariantList{m_topic ? m_topic->tId : 0};
  ZQShell::shared().hiddenTabBar();
  // Counterpart of destoryAdsView in viewDidDisappear: the banner is removed whenever the page
  // leaves the screen, so it must be requested again on each return.
  showAdView(this, view(), bannerFrame(), this, this);
  // Redraws the rows on return, so that changes made to the shared topic in the meantime become
  // visible.
  if (m_table) m_table->reloadData();
}

void ZQTopicDetailViewController::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  destoryAdsView(this);
}

}  // namespace zq
