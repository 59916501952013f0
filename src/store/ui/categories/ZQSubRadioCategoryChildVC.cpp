/*
 * Shows a radio category as a table with two sections: its announcers, then its programmes in
 * hottest or newest order with an optional native ad row among them. It runs either inside a
 * segment screen, which hands it a view model, or alone with its own category, view model and
 * navigation bar. Binding a view model shows the data it already holds or starts a load, and
 * replies for a model that is no longer bound are dropped. In the programme section the row count,
 * the cells and the taps depend on adRowPosition and programmeAtRow, so these must agree on where
 * the ad sits.
 */
#include "store/ui/categories/ZQSubRadioCategoryChildVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "base/DeviceAddition.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCategory.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "store/ui/categories/ZQSubRadioCategoryChildVM.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kTitleCellId = QStringLiteral("topTitleCell");
const QString kAnnouncerCellId = QStringLiteral("announcerCell");
const QString kSplitCellId = QStringLiteral("splitCell");
const QString kProgrammeCellId = QStringLiteral("programsRecommendCell");
constexpr double kTitleHeight = 35;
constexpr double kAnnouncerHeight = 103;
constexpr double kSplitHeight = 10;
constexpr double kAnnouncerWidth = 54;
constexpr double kAnnouncerViewHeight = 74;
constexpr int kStripTag = 2001;

double announcerGap() { return currentDeviceType() == 3 ? 30 : 15; }
double subRadioCategoryChildVCScreenWidth() { return Device::profile().width; }

// A missing setting, or one that isn't a number, gives placement 0.
qint64 nativeAdPlacement() {
  return Config::value(QStringLiteral("ads.radioCategoryNativePlacement"), QStringLiteral("0")).toLongLong();
}

void endPull(ui::TableView* table) {
  if (ZQRefreshHeader* h = header(table)) h->endRefreshing();
}
void resetFooter(ui::TableView* table) {
  if (ZQRefreshFooter* f = footer(table)) f->resetNoMoreData();
}
}  // namespace

ZQSubRadioCategoryChildVC::ZQSubRadioCategoryChildVC(QObject* parent) : ZQSegBarBaseChildVC(parent) {}

// Used when the page stands alone. The view model is a QObject child of the controller and is
// destroyed with it; it is only parked here, and viewDidLoad binds it once the table exists.
ZQSubRadioCategoryChildVC::ZQSubRadioCategoryChildVC(std::shared_ptr<ZQRadioCategory> category, QObject* parent)
    : ZQSegBarBaseChildVC(parent), m_ownCategory(std::move(category)) {
  m_ownViewModel = new ZQSubRadioCategoryChildVM(m_ownCategory, this);
}

ZQSubRadioCategoryChildVC::~ZQSubRadioCategoryChildVC() = default;

ZQSubRadioCategoryChildVM* ZQSubRadioCategoryChildVC::radioViewModel() const {
  return qobject_cast<ZQSubRadioCategoryChildVM*>(viewModel());
}

// Zero inside a segment screen, where this page adds no bar of its own. The table's top and the
// centre of the error view both start from this value.
double ZQSubRadioCategoryChildVC::navigationHeight() const {
  return m_ownCategory ? customBarHeight() : 0;
}

void ZQSubRadioCategoryChildVC::viewDidLoad() {
  ZQSegBarBaseChildVC::viewDidLoad();
  if (m_ownCategory) setupNaviBar();
  const double h = navigationHeight();
  const QRectF b = view()->bounds();
  ui::TableView* table = tableView();
  table->setFrame(QRectF(0, h, b.width(), b.height() - h));
  table->setBackgroundColor(view()->backgroundColor());
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  // The blocks below are kept by views and by the notification centre, so they hold a QPointer. It
  // becomes null when the controller is destroyed, and a late call then does nothing.
  QPointer<ZQSubRadioCategoryChildVC> self(this);
  errorView()->setErrorMessage(QStringLiteral("获取数据失败"), QStringLiteral("请检查移动或WIFI网络，或去收听已下载内容"));
  errorView()->setButtonTouchEventBlock([self] {
    if (self) self->getRadioCategoryDataSource();
  });
  // Centres the message in the space under the bar: with a view 800 high and a bar of 64, y is 64
  // + 736 / 2 = 432.
  errorView()->setCenter(QPointF(errorView()->center().x(), h + (b.height() - h) / 2));
  zq_addLegendHeaderWithRefreshingBlock(table, [self] {
    if (self) self->getRadioCategoryDataSource();
  });
  zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (!self) return;
    // No request is started when offline, so nothing else would stop the footer's animation; it is
    // ended here by hand.
    if (!ZQNetManager::networkIsAvailable()) {
      ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
      if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      return;
    }
    self->refreshRecommendProgrammeDataSource();
  });
  // A change of user redraws the rows from the data already held; nothing is requested again.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->tableView()->reloadData();
                                                  });
  // A page bound before its view loaded has started its load already.
  if (m_ownViewModel && !viewModel()) setViewModel(m_ownViewModel);
  else if (!viewModel()) getRadioCategoryDataSource();
}

void ZQSubRadioCategoryChildVC::setupNaviBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("%1节目").arg(m_ownCategory ? m_ownCategory->cName : QString()));
  QPointer<ZQSubRadioCategoryChildVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);
}

// The placement is registered before the ads are reloaded, and this happens on each appearance
// because viewWillDisappear unbinds the ads again.
void ZQSubRadioCategoryChildVC::viewWillAppear(bool animated) {
  ZQSegBarBaseChildVC::viewWillAppear(animated);
  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  ads.registerWillShowNativeAdWithPlacement(nativeAdPlacement());
  reloadNativeAds();
  ZQShell::shared().hiddenTabBar();
}

void ZQSubRadioCategoryChildVC::viewWillDisappear(bool animated) {
  ZQSegBarBaseChildVC::viewWillDisappear(animated);
  ZQNativeAdsManager::shareNativeAdsManager().unBindAdsShowView(nullptr);
}

// The reload finishes through a callback. The whole table is redrawn then, because an ad row that
// comes, goes or moves also shifts the programmes after it.
void ZQSubRadioCategoryChildVC::reloadNativeAds() {
  QPointer<ZQSubRadioCategoryChildVC> self(this);
  ZQNativeAdsManager::shareNativeAdsManager().reLoadNativeAdsWithCallBackBlock([self] {
    if (self) self->tableView()->reloadData();
  });
}

void ZQSubRadioCategoryChildVC::setViewModel(ZQSegBarBaseChildVM* model) {
  // A page keeps the view model it shows active; the one it showed before goes quiet.
  if (m_activeModel && m_activeModel != model) m_activeModel->setActive(false);
  m_activeModel = model;
  if (model) model->setActive(true);
  // The base class must store the model before radioViewModel is asked for it below. A model of
  // another class, or null, ends the method there, with nothing loaded or redrawn.
  ZQSegBarBaseChildVC::setViewModel(model);
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!vm) return;
  updateSortButtons();
  // A model that already has announcers or hottest programmes is shown at once, so going back to a
  // page that was loaded before costs no request. With both lists empty a load starts.
  if (vm->recommendAnns().isEmpty() && vm->hottestRecommendPros().isEmpty()) {
    getRadioCategoryDataSource();
  } else {
    sizeAnnouncerStrip();
    setViewShowType(1);
    tableView()->reloadData();
  }
}

// Maps the page's state to a view option: 1 is set when there is content, 2 while a load has no
// announcers to show yet, and 3 when a load ended with nothing. Another value is stored but leaves
// the displayed view as it was.
void ZQSubRadioCategoryChildVC::setViewShowType(qint64 type) {
  m_viewShowType = type;
  if (type == 1) showEntityViewWithOption(1);
  else if (type == 2) showEntityViewWithOption(0);
  else if (type == 3) showEntityViewWithOption(2);
  view()->setNeedsDisplay();
}

// Reloads the page, called by the pull header, the error button and the binding of an empty model.
// Without a model it shows state 2 and waits for setViewModel to call again.
void ZQSubRadioCategoryChildVC::getRadioCategoryDataSource() {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!vm) {
    setViewShowType(2);
    return;
  }
  // With announcers on screen and no network, the content stays, a tip appears and the pull is
  // ended. Without announcers the load is tried even offline, and its success or failure block
  // then chooses what is shown.
  if (!vm->recommendAnns().isEmpty() && !ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
    endPull(tableView());
    return;
  }
  if (vm->recommendAnns().isEmpty()) setViewShowType(2);
  QPointer<ZQSubRadioCategoryChildVC> self(this);
  QPointer<ZQSubRadioCategoryChildVM> model(vm);
  vm->loadDataWithSuccessBlock(
      [self, model](const QVariant&) {
        // The page may have been bound to another model while the request ran. If model A was
        // loading and B is shown now, A's reply is ignored, so it can't change B's state, footer
        // or rows. The failure block and the paging blocks make the same check.
        if (!self || !model || self->radioViewModel() != model) return;
        self->sizeAnnouncerStrip();
        const bool nothing = model->recommendAnns().isEmpty() && model->hottestRecommendPros().isEmpty();
        self->setViewShowType(nothing ? 3 : 1);
        endPull(self->tableView());
        // The footer may still be marked as having no more data from earlier paging; after a
        // reload it has to be able to ask for pages again.
        resetFooter(self->tableView());
        self->tableView()->reloadData();
      },
      [self, model](const std::shared_ptr<const ZQError>& error) {
        if (!self || !model || self->radioViewModel() != model) return;
        // A failed load takes nothing away: if there are rows they stay and a tip tells the error,
        // and state 3 is used only when both lists are empty.
        if (model->recommendAnns().isEmpty() && model->hottestRecommendPros().isEmpty()) {
          self->setViewShowType(3);
        } else {
          self->setViewShowType(1);
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        }
        endPull(self->tableView());
        resetFooter(self->tableView());
      });
}

// Fetches the next page of the order in use. It is called by the footer, and by the sort buttons
// when the chosen order has no programmes yet.
void ZQSubRadioCategoryChildVC::refreshRecommendProgrammeDataSource() {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!vm) return;
  QPointer<ZQSubRadioCategoryChildVC> self(this);
  QPointer<ZQSubRadioCategoryChildVM> model(vm);
  vm->loadMoreDataWithSuccessListBlock(
      [self, model](const ZQList<ZQProgramme>& page, qint64 type) {
        if (!self || !model || self->radioViewModel() != model) return;
        ZQRefreshFooter* f = footer(self->tableView());
        // Ended before the type check below, so the footer also stops when the page belongs to the
        // order the user has just left.
        if (f) f->endRefreshing();
        // A page of a kind no longer shown is kept in its list without touching the table.
        if (type != model->recommendProType()) return;
        // An empty page is taken as the end of the list, and the footer stays in its no-more-data
        // state until resetFooter clears it.
        if (!page.isEmpty()) self->tableView()->reloadData();
        else if (f) f->endRefreshingWithNoMoreData();
      },
      [self, model](const std::shared_ptr<const ZQError>& error) {
        if (!self || !model || self->radioViewModel() != model) return;
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      });
}

// Switches between hottest and newest. When the order really changes, the ads are unbound and
// requested again, since the ad's row is worked out from the size of the shown list. Touching the
// button of the current order skips that step.
void ZQSubRadioCategoryChildVC::recommentProBtnTouch(ui::Button* sender) {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!vm || !sender) return;
  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  const qint64 shown = vm->recommendProType();
  const qint64 wanted = sender->tag() == kHotTag ? ZQSubRadioCategoryChildVM::kHottest : ZQSubRadioCategoryChildVM::kNewest;
  if (wanted == ZQSubRadioCategoryChildVM::kNewest) {
    if (shown == ZQSubRadioCategoryChildVM::kHottest) {
      ads.unBindAdsShowView(nullptr);
      reloadNativeAds();
    }
    // This return comes before setRecommendProType, so when offline with no newest programmes the
    // old order, its rows and the highlighted button all remain.
    if (vm->newestRecommendPros().isEmpty() && !ZQNetManager::networkIsAvailable()) {
      ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
      return;
    }
  } else if (shown == ZQSubRadioCategoryChildVM::kNewest) {
    ads.unBindAdsShowView(nullptr);
    reloadNativeAds();
  }
  vm->setRecommendProType(wanted);
  updateSortButtons();
  // An order opened for the first time has an empty list and gets its first page through the
  // paging call; one that was loaded before is redrawn from memory.
  if (vm->programmesOfType(wanted).isEmpty()) refreshRecommendProgrammeDataSource();
  else tableView()->reloadData();
  // Both orders share one footer. Without the reset, reaching the end of one list would also block
  // paging in the other.
  resetFooter(tableView());
}

void ZQSubRadioCategoryChildVC::updateSortButtons() {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  // The buttons don't exist until the programme header has been drawn once, so earlier calls, such
  // as the one from setViewModel, return here. addHotAndNewBtnToCell calls again when they are
  // ready.
  if (!vm || !m_hotestBtn || !m_newestBtn) return;
  const bool hot = vm->recommendProType() == ZQSubRadioCategoryChildVM::kHottest;
  m_hotestBtn->setSelected(hot);
  m_newestBtn->setSelected(!hot);
  if (m_hotestBtnBgView) m_hotestBtnBgView->setHidden(!hot);
  if (m_newestBtnBgView) m_newestBtnBgView->setHidden(hot);
}

// Creates the two buttons and their rounded backgrounds on first use, then adds them to the given
// cell. Each background goes in ahead of its button and so lies beneath it.
void ZQSubRadioCategoryChildVC::addHotAndNewBtnToCell(ZQRecommendSectionHeaderCell* cell) {
  if (!m_hotestBtn) {
    const double width = subRadioCategoryChildVCScreenWidth();
    auto& metrics = ui::TextMetrics::shared();
    QPointer<ZQSubRadioCategoryChildVC> self(this);
    const auto make = [&](const QRectF& frame, int tag, const QString& title) {
      auto* button = new ui::Button;
      button->setFrame(frame);
      button->setTag(tag);
      button->setTitle(title);
      button->titleLabel()->setFont(metrics.font(style::kCaptionFontSize));
      button->setTitleColor(blackTextColor(), ui::StateNormal);
      button->setTitleColor(style::kOrange, ui::StateSelected);
      button->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
        if (self) self->recommentProBtnTouch(static_cast<ui::Button*>(sender));
      });
      auto* pill = new ui::View;
      pill->setFrame(QRectF(0, 0, 41, 20));
      pill->setCenter(frame.center());
      pill->layer().setCornerRadius(10);
      pill->setClipsToBounds(true);
      pill->setBackgroundColor(style::kPageBackground);
      return std::make_pair(button, pill);
    };
    // On a screen 375 wide the first button spans x 277 to 321 and the second 321 to 365, which
    // leaves 10 at the right edge. The first background, 41 by 20, is centred on the same point as
    // its button, (299, 22).
    std::tie(m_hotestBtn, m_hotestBtnBgView) = make(QRectF(width - 98, 14, 44, 16), kHotTag, QStringLiteral("热门"));
    std::tie(m_newestBtn, m_newestBtnBgView) = make(QRectF(width - 54, 14, 44, 16), kNewestTag, QStringLiteral("最新"));
  }
  // One pair of buttons, moved to whichever header cell shows the programme section.
  for (ui::View* v : {static_cast<ui::View*>(m_hotestBtnBgView.data()), static_cast<ui::View*>(m_hotestBtn.data()),
                      m_newestBtnBgView.data(), static_cast<ui::View*>(m_newestBtn.data())})
    cell->contentView()->addSubview(v);
  updateSortButtons();
}

// Sets how far the strip scrolls. Until the announcer row has been built there is no strip and the
// call does nothing.
void ZQSubRadioCategoryChildVC::sizeAnnouncerStrip() {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!m_annScrollV || !vm) return;
  const qint64 m = std::min<qint64>(vm->recommendAnns().size(), kAnnouncerCount);
  const double g = announcerGap();
  // Two margins of 12, the views, and one gap fewer than views. Three announcers with a gap of 15
  // need 24 + 162 + 30 = 216, which the next line raises to the strip's own width if that is
  // larger. With no announcers the gap term is left out, as it would be negative.
  double width = 24 + kAnnouncerWidth * m + (m > 0 ? g * (m - 1) : 0);
  width = std::max(width, m_annScrollV->frame().width());
  m_annScrollV->setContentSize(QSizeF(width, m_annScrollV->frame().height()));
}

// Fills the announcer row. The strip and its fixed set of views are built once for each cell and
// found again by tag when the cell is reused; after that only the data and the visibility of the
// views change.
void ZQSubRadioCategoryChildVC::setupAnnouncerRow(ui::TableViewCell* cell) {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  auto* strip = qobject_cast<ui::ScrollView*>(cell->contentView()->viewWithTag(kStripTag));
  if (!strip) {
    const double g = announcerGap();
    strip = new ui::ScrollView;
    strip->setFrame(QRectF(0, 0, subRadioCategoryChildVCScreenWidth(), kAnnouncerHeight));
    strip->setBackgroundColor(style::kWhite);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    strip->setTag(kStripTag);
    for (int i = 0; i < kAnnouncerCount; ++i) {
      // Each view starts one width plus one gap after the one before it: with a gap of 15, the
      // third is at 12 + 2 × 69 = 150. The tag carries the position, which the loop below uses to
      // find the view.
      auto* v = new ZQAnnouncerView(QRectF(12 + i * (kAnnouncerWidth + g), 15, kAnnouncerWidth, kAnnouncerViewHeight), false);
      v->setHidden(true);
      v->setTag(kFirstAnnouncerTag + i);
      strip->addSubview(v);
    }
    // The same sum as in sizeAnnouncerStrip for ten views: 24 + 54 × 10 = 564, plus nine gaps.
    strip->setContentSize(QSizeF(564 + 9 * g, kAnnouncerHeight));
    cell->contentView()->addSubview(strip);
  }
  // Points at the strip filled last, so sizeAnnouncerStrip works on the one from the latest
  // announcer cell.
  m_annScrollV = strip;
  QPointer<ZQSubRadioCategoryChildVC> self(this);
  const ZQList<ZQAnnouncer> announcers = vm ? vm->recommendAnns() : ZQList<ZQAnnouncer>();
  for (int i = 0; i < kAnnouncerCount; ++i) {
    auto* v = qobject_cast<ZQAnnouncerView*>(strip->viewWithTag(kFirstAnnouncerTag + i));
    if (!v) continue;
    // Views past the current announcers are hidden again, so a shorter list shows no stale faces.
    if (i >= announcers.size() || !announcers.at(i)) {
      v->setHidden(true);
      continue;
    }
    v->setHidden(false);
    v->setDatasource(announcers.at(i), [self](const std::shared_ptr<ZQAnnouncer>& announcer) {
      if (!self) return;
      auto* centre = new ZQPersonalCenterVC(1);
      centre->setNeedUpdateDBFollowState(true);
      centre->setCurAnnouncer(announcer);
      self->pushViewController(centre);
    });
  }
}

// Gives the ad's zero-based place among the programmes; a negative result means no ad row. The
// header takes row 0, so the ad's table row is this value plus 1.
qint64 ZQSubRadioCategoryChildVC::adRowPosition() const {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!vm || vm->shownProgrammes().isEmpty()) return -1;
  return ZQNativeAdsManager::shareNativeAdsManager().nativeAdsShowOrderByDataSourceCount(vm->shownProgrammes().size());
}

int ZQSubRadioCategoryChildVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 0) return 3;
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  const qint64 n = vm ? vm->shownProgrammes().size() : 0;
  if (n == 0) return 0;
  // One row for the header and one more for an ad: 20 programmes make 21 rows without an ad and 22
  // with one. An empty list has no rows at all, not even the header.
  return int(n + 1 + (adRowPosition() >= 0 ? 1 : 0));
}

// Converts a row of the programme section to its programme, or null for the header, the ad row and
// rows past the end. With the ad at position 3, rows 1 to 3 give indexes 0 to 2, row 4 is the ad,
// and row 5 gives index 3.
std::shared_ptr<ZQProgramme> ZQSubRadioCategoryChildVC::programmeAtRow(int row) const {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!vm || row < 1) return nullptr;
  const qint64 a = adRowPosition();
  if (a >= 0 && row == a + 1) return nullptr;
  qint64 index = row - 1;
  if (a >= 0 && a < row - 1) index = std::max<qint64>(0, row - 2);
  const ZQList<ZQProgramme>& list = vm->shownProgrammes();
  return index < list.size() ? list.at(int(index)) : nullptr;
}

double ZQSubRadioCategoryChildVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section == 0) return path.row == 0 ? kTitleHeight : path.row == 1 ? kAnnouncerHeight : kSplitHeight;
  // The ad row gets the same height as a programme row, so its position doesn't matter here.
  return path.row == 0 ? kTitleHeight : ZQNewProgramListCell::cellHeight();
}

ui::TableViewCell* ZQSubRadioCategoryChildVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (path.row == 0) {
    // The titles of both sections share one reuse id, so a cell may come back from the other
    // section. What differs between them, the text and the sort buttons, is therefore set on each
    // call and not just at creation.
    auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kTitleCellId));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kTitleCellId, false);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kWhite);
    }
    cell->setShowBottomLine(false);
    cell->setBottomTitle(true);
    if (path.section == 0) {
      const QString name = vm && vm->curCategory() ? vm->curCategory()->cName : QString();
      cell->setTitleText(QStringLiteral("%1主播").arg(name));
      // A reused cell that carried the sort buttons gives them up.
      if (m_hotestBtn && m_hotestBtn->superview() == cell->contentView())
        for (ui::View* v : {static_cast<ui::View*>(m_hotestBtnBgView.data()), static_cast<ui::View*>(m_hotestBtn.data()),
                            m_newestBtnBgView.data(), static_cast<ui::View*>(m_newestBtn.data())})
          if (v) v->removeFromSuperview();
    } else {
      cell->setTitleText(QStringLiteral("分类节目"));
      addHotAndNewBtnToCell(cell);
    }
    cell->subTitle()->setHidden(true);
    return cell;
  }
  if (path.section == 0 && path.row == 1) {
    ui::TableViewCell* cell = table->dequeueReusableCell(kAnnouncerCellId);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kAnnouncerCellId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    setupAnnouncerRow(cell);
    return cell;
  }
  if (path.section == 0) {
    ui::TableViewCell* cell = table->dequeueReusableCell(kSplitCellId);
    // This row never varies, so everything is set when the cell is created and a reused one needs
    // no update.
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kSplitCellId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kPageBackground);
      auto* line = new ui::View;
      line->setFrame(QRectF(0, 0, subRadioCategoryChildVCScreenWidth(), 1));
      line->setBackgroundColor(style::kSeparator);
      cell->contentView()->addSubview(line);
    }
    return cell;
  }
  const qint64 a = adRowPosition();
  // Must come before the programme cell is dequeued: programmeAtRow has no programme for this row.
  if (a >= 0 && path.row == a + 1)
    return ZQNativeAdsManager::shareNativeAdsManager().buildNativeAdsCellWithContentView(table, path, 3);
  auto* cell = static_cast<ZQNewProgramListCell*>(table->dequeueReusableCell(kProgrammeCellId));
  if (!cell) cell = new ZQNewProgramListCell(ui::TableViewCell::Style::Default, kProgrammeCellId);
  cell->contentView()->setBackgroundColor(style::kWhite);
  cell->setUpCellWithData(programmeAtRow(path.row));
  return cell;
}

void ZQSubRadioCategoryChildVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  auto* row = qobject_cast<ZQNewProgramListCell*>(cell);
  ZQSubRadioCategoryChildVM* vm = radioViewModel();
  if (!row || !vm || path.section != 1) return;
  row->setShowWholeBottomLine(path.row == vm->shownProgrammes().size());
}

// Inside a segment screen the page may have no navigation controller of its own, so the parent's
// is tried next. The method takes over the new controller and deletes it if there is nowhere to
// push it; callers must not use the pointer afterwards.
void ZQSubRadioCategoryChildVC::pushViewController(ui::ViewController* vc) {
  ui::NavigationController* nav = navigationController();
  if (!nav && parentViewController()) nav = parentViewController()->navigationController();
  if (nav) nav->pushViewController(vc, true);
  else delete vc;
}

// Only rows under the programme header react. A tap on the ad row is reported to the ads manager
// and opens no programme page from here; another row opens its programme's detail page, or nothing
// if programmeAtRow returns null.
void ZQSubRadioCategoryChildVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.section != 1 || path.row == 0) return;
  const qint64 a = adRowPosition();
  if (a >= 0 && path.row == a + 1) {
    table->deselectRowAtIndexPath(path, false);
    ZQNativeAdsManager::shareNativeAdsManager().reportAdsClickWithUrl(QString());
    return;
  }
  table->deselectRowAtIndexPath(path, true);
  if (auto programme = programmeAtRow(path.row)) pushViewController(new ZQLProgrammeDetailVC(programme));
}

}  // namespace zq
