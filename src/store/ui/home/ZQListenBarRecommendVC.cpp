/*
 * Runs the recommendation page: one table with a banner carousel as its header, a section of entry
 * buttons, a section of per-day rows and then a four-row section for each recommend.
 * refreshDataSoureWithIgnoreCache has the view model load, and on success fills the carousel and
 * reloads the table, whose data source methods read straight from the view model. Row counts,
 * heights and cells come from separate methods that must agree on what each section and row holds.
 * Taps on rows, cells and banners end in open, which pushes the entity's page. The carousel is
 * started and stopped as the page, the launch windows and the scroll position change.
 */
#include "store/ui/home/ZQListenBarRecommendVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "API/ZQUserFinishTaskApi.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "base/DeviceAddition.h"
#include "base/ZQObjEnhance.h"
#include "data/ZQDataManager.h"
#include "models/ZQEntity.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "screen/ui/ZQShell.h"
#include "store/ui/ZQStoreArt.h"
#include "store/ui/home/ZQGroupCellItemModel.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "store/ui/home/ZQGroupCellModel.h"
#include "store/ui/home/ZQListenBarRecommendVM.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
// Each identifier belongs to one cell class. cellForRowAtIndexPath casts dequeued cells
// statically, so sharing an identifier between classes would break those casts.
const QString kEnterId = QStringLiteral("homeEnterCell");
const QString kGapId = QStringLiteral("identitySeprateCell");
const QString kPerDayId = QStringLiteral("categorySingleColCell");
const QString kTitleId = QStringLiteral("identityRecommendTitleCell");
const QString kGridId = QStringLiteral("identityRecommendCell");
const QString kAttachId = QStringLiteral("identityAttachCell");
const QString kAdsId = QStringLiteral("identitySeprateAdsCell");
// The banner is 174 points high on a 375-point width and scales with it.
constexpr double kBannerRatio = 174.0 / 375.0;
// Equal to the button height in ZQHomeEnterCell; a lower row would push the centred buttons above
// its top edge.
constexpr double kEnterHeight = 80;
constexpr double kGapHeight = 10;
// Same value as ZQAttachRecommendCell::kHeight; change both together.
constexpr double kAttachHeight = 40;
constexpr qint64 kOutsideLinkType = 7;
constexpr qint64 kAdShowStatistic = 11;
constexpr qint64 kAdClickStatistic = 12;
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
const QString kBannerLabel = QStringLiteral("首页");
// Only the address serves as the key for running once; the value is not used.
const char kWindowsOnceKey = 0;

std::shared_ptr<ZQEntity> entry(const QString& name, const QString& cover, qint64 type) {
  auto e = std::make_shared<ZQEntity>();
  e->et_name = name;
  e->et_cover = cover;
  e->et_type = type;
  return e;
}

double perDayHeight() { return currentResolution() == 5 ? 70 : 60; }
double titleHeight() { return currentResolution() == 5 ? 52 : 50; }

// Builds a new list of base pointers, because a list of entities does not convert to a list of
// base models. The records themselves are shared, not copied.
ZQList<ZQBaseModel> asModels(const ZQList<ZQEntity>& list) { return ZQList<ZQBaseModel>(list.begin(), list.end()); }

// Gives null when the row is too short or the slot holds something other than an entity, which
// open then ignores. Only the upper bound is checked; callers pass 0 or 1.
template <class T>
std::shared_ptr<T> itemOf(const QList<ZQBKCategoryRowItem>& row, int i) {
  if (i >= row.size()) return nullptr;
  const auto* p = std::get_if<std::shared_ptr<ZQEntity>>(&row.at(i));
  return p ? *p : nullptr;
}
}  // namespace

ZQListenBarRecommendVC::ZQListenBarRecommendVC(QObject* parent)
    : ZQBaseVC(parent), m_vcModel(new ZQListenBarRecommendVM(this)) { registerStoreArt(); }

// Takes the observers out again, so the notification center holds none for a destroyed page.
ZQListenBarRecommendVC::~ZQListenBarRecommendVC() { removeRecommendVCNotice(); }

// Creates the table on first use. It takes its size from view(), so the first call must come when
// the view can be used; viewWillAppear corrects the frame later.
ui::TableView* ZQListenBarRecommendVC::contentTV() {
  if (m_contentTV) return m_contentTV;
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(view()->bounds());
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(style::kPageBackground);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  m_contentTV = table;
  table->setTableHeaderView(bannerCycleV());
  return table;
}

// Made on first use and left stopped, since at that point it has no images and a launch window may
// still cover the page.
ZQCycleView* ZQListenBarRecommendVC::bannerCycleV() {
  if (m_bannerCycleV) return m_bannerCycleV;
  const double width = view()->bounds().width();
  auto* cycle = new ZQCycleView(QRectF(0, 0, width, width * kBannerRatio));
  cycle->setDelegate(this, this);
  cycle->setShowTypeTag(true);
  cycle->stopScrollView();
  m_bannerCycleV = cycle;
  return cycle;
}

// Does not create the carousel; without one the height is 0.
double ZQListenBarRecommendVC::bannerHeight() const { return m_bannerCycleV ? m_bannerCycleV->frame().height() : 0; }

void ZQListenBarRecommendVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addRecommendVCNotice();
  ui::TableView* table = contentTV();
  table->setHidden(true);
  view()->addSubview(table);
  table->setHidden(false);
  addRefresh();
  // The first load accepts cached data; pulling down on the refresh header does not.
  refreshDataSoureWithIgnoreCache(false);
  observeLaunchWindows();
}

void ZQListenBarRecommendVC::observeLaunchWindows() {
  QPointer<ZQListenBarRecommendVC> self(this);
  // The first window to hide starts the carousel, once for both.
  const auto onHidden = [self](bool hidden) {
    if (!self || !hidden) return;
    // Both windows share one key on this object, so the block runs at most once however often
    // either window hides.
    objEnhance_ExecuteOnce(
        self, [self] { if (self) self->startBannerCycleAnimation(); }, &kWindowsOnceKey);
  };
  // Either window may be absent, in which case there is nothing to observe.
  if (ZQOpenAdWindow* ad = ZQOpenAdWindow::shareInstance()) ad->observeHidden(this, onHidden);
  if (ui::Window* guide = ZQShell::shared().launchGuideWindow()) guide->observeHidden(this, onHidden);
}

void ZQListenBarRecommendVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The view's size may have changed since the table was made.
  contentTV()->setFrame(view()->bounds());
  // Before the first successful load there are no images; the success block then starts the
  // carousel itself.
  if (m_bannerCycleV && !m_bannerCycleV->imagesInfoArray().isEmpty()) startBannerCycleAnimation();
  // Set by cleanCache. The reload bypasses the cache, and clearing the flag limits it to one
  // reload per cleaning, however many notices arrived meanwhile.
  if (m_refreshDataWhenViewWillAppear) {
    refreshDataSoureWithIgnoreCache(true);
    m_refreshDataWhenViewWillAppear = false;
  }
}

void ZQListenBarRecommendVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  if (m_bannerCycleV) m_bannerCycleV->stopScrollView();
}

void ZQListenBarRecommendVC::addRefresh() {
  QPointer<ZQListenBarRecommendVC> self(this);
  zq_addLegendHeaderWithRefreshingBlock(contentTV(), [self] {
    if (self) self->refreshDataSoureWithIgnoreCache(true);
  });
}

// The callbacks hold the page weakly and check it before use. Every name added here needs its
// counterpart in removeRecommendVCNotice.
void ZQListenBarRecommendVC::addRecommendVCNotice() {
  QPointer<ZQListenBarRecommendVC> self(this);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->cleanCache();
                     });
  center.addObserver(this, QString::fromLatin1(kNotifyApplicationEnterForeground), nullptr, [self](const Notification&) {
    if (self) self->appDidEnterForeGround();
  });
}

void ZQListenBarRecommendVC::removeRecommendVCNotice() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.removeObserver(this, QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification));
  center.removeObserver(this, QString::fromLatin1(kNotifyApplicationEnterForeground));
}

// Only marks the data as stale; the reload waits until the page is about to appear, so a page out
// of sight does no loading.
void ZQListenBarRecommendVC::cleanCache() { m_refreshDataWhenViewWillAppear = true; }

// Refreshes only while the first tab is selected, and lets the cache answer.
void ZQListenBarRecommendVC::appDidEnterForeGround() {
  ui::TabBarController* tabs = ZQShell::shared().tabBarController();
  if (tabs && tabs->selectedIndex() == 0) refreshDataSoureWithIgnoreCache(false);
}

// Both blocks may run after the page has gone, so each checks the weak pointer first. On failure
// the table and banners keep their current content; only a tip is shown and the refresh header is
// ended.
void ZQListenBarRecommendVC::refreshDataSoureWithIgnoreCache(bool ignoreCache) {
  QPointer<ZQListenBarRecommendVC> self(this);
  m_vcModel->loadDataWithSuccessBlock(
      [self](const QVariant&) {
        if (!self) return;
        ZQCycleView* cycle = self->bannerCycleV();
        // The carousel gets its new images before it is rebuilt and started. The table is reloaded
        // last, when the view model already holds the new sections.
        cycle->setImagesInfoArray(self->m_vcModel->recommendBanners());
        cycle->setContents();
        self->startBannerCycleAnimation();
        if (ZQRefreshHeader* h = header(self->contentTV())) h->endRefreshing();
        self->contentTV()->reloadData();
      },
      [self](const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        // With a network the error's own message is shown, or the default one when no error object
        // came; status 0 gives the no-network tip.
        if (ZQNetManager::getNetworkStatus() != 0)
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
        if (ZQRefreshHeader* h = header(self->contentTV())) h->endRefreshing();
      },
      ignoreCache);
}

// Does nothing while the advert or guide window is visible. A window that does not exist counts as
// hidden.
void ZQListenBarRecommendVC::startBannerCycleAnimation() {
  const ZQOpenAdWindow* ad = ZQOpenAdWindow::shareInstance();
  const ui::Window* guide = ZQShell::shared().launchGuideWindow();
  if ((ad && !ad->isHidden()) || (guide && !guide->isHidden())) return;
  bannerCycleV()->startScrollView();
}

// Any index but 0 stops the carousel. Index 0 restarts it only if the table is scrolled less than
// the banner's height, so that it does not run out of sight.
void ZQListenBarRecommendVC::setActualCurShowIndex(qint64 index) {
  m_actualCurShowIndex = index;
  if (!m_bannerCycleV) return;
  if (index != 0) {
    m_bannerCycleV->stopScrollView();
  } else if (m_contentTV && m_contentTV->contentOffset().y() < bannerHeight() && !m_bannerCycleV->isAutoScrolling()) {
    m_bannerCycleV->startScrollView();
  }
}

// Scrolling calls this again and again, so the carousel is touched only when its running state has
// to change. With a 174-point banner, offset 174 stops it and 173 starts it again.
void ZQListenBarRecommendVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (scrollView != m_contentTV || !m_bannerCycleV) return;
  const double y = m_contentTV->contentOffset().y();
  if (y >= bannerHeight() && m_bannerCycleV->isAutoScrolling()) m_bannerCycleV->stopScrollView();
  else if (y < bannerHeight() && !m_bannerCycleV->isAutoScrolling()) m_bannerCycleV->startScrollView();
}

// Always returns five entities, one per button in ZQHomeEnterCell, so a reused cell keeps no old
// binding.
ZQList<ZQEntity> ZQListenBarRecommendVC::entryEntities() const {
  std::shared_ptr<ZQEntity> third;
  const auto& biz = m_vcModel->PerDayAdsRecommands();
  if (!biz.isEmpty() && biz.first().first) {
    // The business advert's section keeps its cover and route, under its first item's name.
    third = std::make_shared<ZQEntity>(*biz.first().first);
    if (biz.first().second) third->et_name = biz.first().second->et_name;
  } else {
    third = entry(QStringLiteral("主播"), QStringLiteral("home_list_icon_anchor"), 16);
  }
  return {entry(QStringLiteral("节目"), QStringLiteral("home_list_icon_item"), 6),
          entry(QStringLiteral("精品"), QStringLiteral("home_list_icon_boutique"), 34), third,
          entry(QStringLiteral("阅读"), QStringLiteral("home_list_icon_read"), 21),
          entry(QStringLiteral("听单"), QStringLiteral("home_list_icon_listen"), 18)};
}

quint64 ZQListenBarRecommendVC::getGroupCellTypeWithPublishType(qint64 publishType) {
  return ZQGroupCellModel::cellTypeForPublishType(publishType);
}

// Heights are kept in the view model's map by section number. A stored height above 0 is returned
// without looking at recommend, so the map has to be in step with the current sections. A height
// of 0, from an empty list, is worked out again on each call.
double ZQListenBarRecommendVC::caculateRecommendCellHeightWithRecommend(const std::shared_ptr<ZQRecommend>& recommend,
                                                                       const ui::IndexPath& path) {
  auto& heights = m_vcModel->groupCellHeightDic();
  const double stored = heights.value(path.section, 0);
  if (stored > 0) return stored;
  if (!recommend) return 0;
  const qint64 publishType = recommend->recommendEntity ? recommend->recommendEntity->et_type : 0;
  const double height = ZQGroupCell::caculateGroupCellHeightWithDataSource(
      asModels(recommend->entityList), getGroupCellTypeWithPublishType(publishType));
  heights.insert(path.section, height);
  return height;
}

// The two fixed sections come first, so table section s shows recommend s - 2.
int ZQListenBarRecommendVC::numberOfSectionsInTableView(ui::TableView*) {
  return 2 + int(m_vcModel->recommends().size());
}

// The per-day section ends with a gap row, which remains when there are no picks. Each recommend
// section has a title, a grid, an attached row and a separator; unused rows are not left out but
// get height 0 or turn into a gap.
int ZQListenBarRecommendVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 0) return 2;
  if (section == 1) return int(m_vcModel->perDayRecommends().size()) + 1;
  return 4;
}

// Must follow the same row meaning as cellForRowAtIndexPath. A section past the end of the list
// gets height 0.
double ZQListenBarRecommendVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section == 0) return path.row == 0 ? kEnterHeight : kGapHeight;
  if (path.section == 1) return path.row < m_vcModel->perDayRecommends().size() ? perDayHeight() : kGapHeight;
  const auto& sections = m_vcModel->recommends();
  const int i = path.section - 2;
  if (i < 0 || i >= sections.size()) return 0;
  const auto& recommend = sections.at(i);
  switch (path.row) {
    case 0: return titleHeight();
    case 1: return caculateRecommendCellHeightWithRecommend(recommend, path);
    case 2: return recommend && !recommend->attachList.isEmpty() ? kAttachHeight : 0;
    default: {
      if (!recommend || recommend->separateList.isEmpty()) return kGapHeight;
      // The advert row scales with the width: at 375 points it is 350 × 9 / 35 + 20 = 110 points
      // high.
      return (view()->bounds().width() - 25) * 9 / 35 + 20;
    }
  }
}

// Fixed styling is set only when a cell is created, while whatever depends on the row is set on
// every call, because a reused cell still carries another row's content.
ui::TableViewCell* ZQListenBarRecommendVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // Shared by the gap rows of all sections and by rows whose data is missing, so the table always
  // gets a cell.
  const auto gap = [table] {
    ui::TableViewCell* cell = table->dequeueReusableCell(kGapId);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kGapId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->setBackgroundColor(style::kPageBackground);
      cell->contentView()->setBackgroundColor(style::kPageBackground);
    }
    return cell;
  };
  if (path.section == 0) {
    if (path.row != 0) return gap();
    auto* cell = static_cast<ZQHomeEnterCell*>(table->dequeueReusableCell(kEnterId));
    if (!cell) {
      cell = new ZQHomeEnterCell(ui::TableViewCell::Style::Default, kEnterId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kOffWhite);
      cell->setDelegate(this, this);
    }
    cell->bindViewModel(entryEntities());
    return cell;
  }
  if (path.section == 1) {
    const auto& picks = m_vcModel->perDayRecommends();
    if (path.row >= picks.size()) return gap();
    auto* cell = static_cast<ZQBKCategorySingleColCell*>(table->dequeueReusableCell(kPerDayId));
    if (!cell) cell = new ZQBKCategorySingleColCell(ui::TableViewCell::Style::Default, kPerDayId);
    cell->setDelegate(this, this);
    cell->setDataSources(picks.at(path.row));
    // The last pick has the gap row under it and needs no line; setting this on each pass also
    // shows the line again on reused cells.
    cell->bottomLine()->setHidden(path.row == picks.size() - 1);
    return cell;
  }
  const auto& sections = m_vcModel->recommends();
  const int i = path.section - 2;
  const auto recommend = i >= 0 && i < sections.size() ? sections.at(i) : nullptr;
  if (!recommend) return gap();
  const auto head = recommend->recommendEntity;
  switch (path.row) {
    case 0: {
      auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kTitleId));
      if (!cell) {
        cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kTitleId, true);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell->contentView()->setBackgroundColor(style::kOffWhite);
        cell->setShowBottomLine(false);
      }
      if (head && !head->et_name.isEmpty()) cell->setTitleText(head->et_name);
      QPointer<ZQListenBarRecommendVC> self(this);
      // Replaced on every pass, because the block holds the head of the section the cell now
      // shows. Without a head the tap opens nothing.
      cell->setRightBtnTapBlock([self, head](qint64) {
        if (self) self->open(head, kStatMore);
      });
      return cell;
    }
    case 1: {
      auto* cell = static_cast<ZQGroupCell*>(table->dequeueReusableCell(kGridId));
      if (!cell) {
        cell = new ZQGroupCell(ui::TableViewCell::Style::Default, kGridId);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell->contentView()->setBackgroundColor(style::kOffWhite);
        // An empty entity list gives this row height 0; clipping keeps the content from showing
        // over its neighbours.
        cell->setClipsToBounds(true);
      }
      // Uses the same records and publish type as the height method, so the grid matches the
      // height the table reserved.
      auto model = std::make_shared<ZQGroupCellModel>(asModels(recommend->entityList),
                                                      getGroupCellTypeWithPublishType(head ? head->et_type : 0));
      model->groupTitle = head ? head->et_name : QString();
      cell->setModel(model);
      cell->setDelegate(this, this);
      return cell;
    }
    case 2: {
      auto* cell = static_cast<ZQAttachRecommendCell*>(table->dequeueReusableCell(kAttachId));
      if (!cell) {
        cell = new ZQAttachRecommendCell(ui::TableViewCell::Style::Default, kAttachId);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        // The row is made even without attached entities, at height 0, so its content has to be
        // clipped.
        cell->setClipsToBounds(true);
      }
      cell->setDataSource(recommend->attachList);
      cell->setDelegate(this, this);
      return cell;
    }
    default: {
      // Matches the height method, which gives a section without adverts the gap height.
      if (recommend->separateList.isEmpty()) return gap();
      auto* cell = static_cast<ZQSeprateAdsCell*>(table->dequeueReusableCell(kAdsId));
      if (!cell) {
        cell = new ZQSeprateAdsCell(ui::TableViewCell::Style::Default, kAdsId);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(style::kPageBackground);
        cell->contentView()->setBackgroundColor(style::kPageBackground);
      }
      cell->setCellDataSource(recommend->separateList);
      cell->setDelegate(this, this);
      return cell;
    }
  }
}

// Only per-day rows react to selection; other cells report taps through their delegates. A pick
// row holds two items: selecting the row opens item 1, its left image item 0. The trailing gap row
// opens nothing.
void ZQListenBarRecommendVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  if (path.section != 1) return;
  const auto& picks = m_vcModel->perDayRecommends();
  if (path.row < picks.size()) open(itemOf<ZQEntity>(picks.at(path.row), 1), kStatPerDay);
}

// The common exit for taps. A null item also fails the cast, so callers may pass on whatever they
// found.
void ZQListenBarRecommendVC::open(const std::shared_ptr<ZQBaseModel>& item, quint64 statisticsType) {
  // The home sections hold entities only; anything else has no route.
  const auto entity = std::dynamic_pointer_cast<ZQEntity>(item);
  if (!entity) return;
  ZQShell::shared().pushToVCWithNav(navigationController(), entity, statisticsType);
}

void ZQListenBarRecommendVC::didSelectView(ZQCycleView*, qint64 index) {
  const auto& banners = m_vcModel->recommendBanners();
  // The index comes from the carousel and is checked against the current list, which may also
  // contain null entries.
  if (index < 0 || index >= banners.size() || !banners.at(index)) return;
  const auto& item = banners.at(index);
  // Written to the view model's own entity before open, so the label goes along with the route.
  item->et_umCountName = kBannerLabel;
  // An advert banner is counted as a click here, opened with statistics type 0 and left at once,
  // so it is not counted as a normal banner and does not reach the task report below.
  if (item->et_attatchAd) {
    ZQStatisticsManager::shareManager().statisticsWithType(kAdClickStatistic, item->et_attatchAd);
    open(item, 0);
    return;
  }
  if (item->et_type == kOutsideLinkType) ZQUserFinishTaskApi::finishLaunchOrBannerAdTaskWithBlock(nullptr);
  open(item, kStatBanner);
}

// Counts a showing only for banners that carry an advert, and only while the application is
// active; turns of the carousel in the background are left out.
void ZQListenBarRecommendVC::cycleViewDidChangedCurrentIndex(ZQCycleView*, qint64 index) {
  const auto& banners = m_vcModel->recommendBanners();
  if (index < 0 || index >= banners.size() || !banners.at(index) || !banners.at(index)->et_attatchAd) return;
  if (Application::shared().state() != Application::State::Active) return;
  ZQStatisticsManager::shareManager().statisticsWithType(kAdShowStatistic, banners.at(index)->et_attatchAd);
}

void ZQListenBarRecommendVC::homeEnteryCellWithEntity(const std::shared_ptr<ZQEntity>& entity) {
  if (entity) open(entity, kStatEnter);
}

void ZQListenBarRecommendVC::didTouchLeftImageHappened(ZQBKCategorySingleColCell* cell) {
  if (cell) open(itemOf<ZQEntity>(cell->dataSources(), 0), kStatPerDay);
}

// Opens the record the item was made from, which the item model kept. A record that is not an
// entity is dropped in open.
void ZQListenBarRecommendVC::ZQGroupCellDidSelectItem(ZQGroupCell*, ZQGroupCellItemView* item) {
  if (item && item->itemModel()) open(item->itemModel()->dataSource(), kStatMore);
}

void ZQListenBarRecommendVC::touchAttachRecommendEntity(ZQAttachRecommendCell*, const std::shared_ptr<ZQEntity>& entity) {
  open(entity, kStatAttach);
}

void ZQListenBarRecommendVC::touchAdsEntity(ZQSeprateAdsCell*, const std::shared_ptr<ZQEntity>& entity) {
  open(entity, kStatSeparate);
}

}  // namespace zq
