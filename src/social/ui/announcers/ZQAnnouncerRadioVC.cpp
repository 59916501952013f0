/*
 * Shows a radio page as one table: a category header, a strip of popular announcers and a
 * programme list that switches between hottest and newest. The model holds the data and the
 * current programme type; this class asks it to load and reads the results back when rows are
 * built. A full load ends in requestResultBlock, which picks the content or error state, and the
 * bar's background follows that state and the scroll offset. Bar, table and state views are built
 * on first use, the strip and the switch buttons with their cells, hence the null checks on them.
 */
#include "social/ui/announcers/ZQAnnouncerRadioVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCategory.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/announcers/ZQAnnouncerScreensArt.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/announcers/ZQHotAnnouncerVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "store/ui/categories/ZQRadioCategoryView.h"
#include "store/ui/categories/ZQRadioVCModel.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

#include <algorithm>

namespace zq {

namespace {
const QString kRadioProgrammeCellId = QStringLiteral("programsRecommendCell");
const QString kRadioAnnTitleCellId = QStringLiteral("annTitleCell");
const QString kRadioStripCellId = QStringLiteral("annScrollCell");
const QString kRadioGapCellId = QStringLiteral("splitCell");
const QString kRadioProTitleCellId = QStringLiteral("proTitleCell");
const QString kRadioNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
constexpr double kRadioBarHeight = 44, kRadioStatusHeight = 20;
constexpr double kRadioAnnTitleHeight = 30, kRadioGapHeight = 10, kRadioProTitleHeight = 35;
constexpr double kRadioStripLeft = 12, kRadioStripTop = 15;

// Decides whether the 20 points of the status bar count in the layout: from 7.0 on the bar starts
// at y 20, before that at 0.
bool radioVCSevenOrLater() { return Device::systemVersionAtLeast(QStringLiteral("7.0")); }
}  // namespace

ZQAnnouncerRadioVC::ZQAnnouncerRadioVC(QObject* parent) : ZQBaseVC(parent), m_model(new ZQRadioVCModel(this)) {
  setTitle(QStringLiteral("主播电台"));
  registerAnnouncerScreensArt();
  // The header's height is a share of the screen width: 320 points give 256, or 224 on device type
  // 3.
  m_headerViewHeight = Device::profile().width * (currentDeviceType() == 3 ? 0.7 : 0.8);
}

ZQLoadingView* ZQAnnouncerRadioVC::loadingView() const { return m_loadingView; }
ZQNavigationBarPlayingButton* ZQAnnouncerRadioVC::playingItem() const { return m_rightPlayingItem; }
ui::Button* ZQAnnouncerRadioVC::hotestBtn() const { return m_hotestBtn; }
ui::Button* ZQAnnouncerRadioVC::newestBtn() const { return m_newestBtn; }
ui::ScrollView* ZQAnnouncerRadioVC::annScrollV() const { return m_annScrollV; }

double ZQAnnouncerRadioVC::spacing() { return currentDeviceType() == 3 ? 30 : 15; }

// Adds up the badges, a 12 point margin at both ends and the gaps between badges, so three badges
// with a spacing of 15 take three badge widths plus 24 plus 30. The count is clamped because a
// longer list still has no more than kBadgeCount badges to show. With no badge the gap term turns
// negative (24 - 15 = 9, or 24 - 30 = -6), and the maximum lifts the result to the strip's own
// width.
double ZQAnnouncerRadioVC::stripContentWidth(int count, double stripWidth) {
  const int n = std::clamp(count, 0, kBadgeCount);
  const double width = n * kBadgeWidth + 2 * kRadioStripLeft + (n - 1) * spacing();
  return std::max(width, stripWidth);
}

// Made on first use and kept. Code that must not create the table, such as the scroll handlers,
// reads m_contentTV instead.
ui::TableView* ZQAnnouncerRadioVC::contentTV() {
  if (!m_contentTV) {
    m_contentTV = new ui::TableView(ui::TableView::Style::Plain);
    m_contentTV->setDataSource(this, this);
    m_contentTV->setDelegate(this, this);
  }
  return m_contentTV;
}

ZQRadioCategoryView* ZQAnnouncerRadioVC::radioCategoryV() {
  if (!m_radioCategoryV) m_radioCategoryV = new ZQRadioCategoryView(QRectF(0, 0, Device::profile().width, m_headerViewHeight));
  return m_radioCategoryV;
}

// The first request comes last, because its loading state hides the table and raises the bar, and
// both should be set up by then.
void ZQAnnouncerRadioVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  const QRectF b = view()->bounds();
  ui::TableView* table = contentTV();
  table->setFrame(QRectF(0, 0, b.width(), b.height()));
  table->setBackgroundColor(view()->backgroundColor());
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setClipsToBounds(false);
  table->setShowsVerticalScrollIndicator(false);
  table->setTableHeaderView(radioCategoryV());
  QPointer<ZQAnnouncerRadioVC> self(this);
  // The table keeps this block for later pulls, so it holds the screen weakly.
  zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (self) self->loadNextPage();
  });
  view()->addSubview(table);
  // Added after the table, so that the bar lies over the header, which starts at the top of the
  // view.
  view()->addSubview(navBarV());
  requestDataIgnoreCache(false);
}

void ZQAnnouncerRadioVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  // Works the bar's background out again from the current offset when the screen comes back.
  refreshNavBarAlpha();
}

ui::View* ZQAnnouncerRadioVC::navBarV() {
  if (m_navBarV) return m_navBarV;
  const double W = Device::profile().width;
  const bool seven = radioVCSevenOrLater();
  const double width = view()->bounds().width();
  m_navBarV = new ui::View(QRectF(0, seven ? kRadioStatusHeight : 0, width, kRadioBarHeight));
  m_navBarV->setBackgroundColor(style::kClear);
  // The background reaches above the bar's own bounds, so clipping would cut off the part behind
  // the status bar.
  m_navBarV->setClipsToBounds(false);

  QRectF back = m_navBarV->bounds();
  // Moves the top edge alone: the 44 point rectangle becomes 64 high and starts at -20, which is
  // the top of the screen for a bar placed at y 20.
  if (seven) back.adjust(0, -kRadioStatusHeight, 0, 0);
  auto* background = new ui::ImageView;
  background->setFrame(back);
  background->setContentMode(ui::ContentMode::ScaleToFill);
  background->setImage(ui::ImageStore::named(ZQTools::getNaviBgImageName()));
  // The fade acts on this image view and not on the bar, so the title and the buttons beside it
  // stay fully visible while it is clear.
  background->setAlpha(0);
  m_navBarBgV = background;
  m_navBarV->addSubview(background);

  auto* backButton = new ui::Button(ui::Button::Type::Custom);
  backButton->setFrame(QRectF(0, 0, 40, 40));
  backButton->setImageEdgeInsets({8, 10, 8, 17});
  styleBackButton(backButton);
  backButton->setCenter(QPointF(22, kRadioBarHeight / 2));
  QPointer<ZQAnnouncerRadioVC> self(this);
  backButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onBackButtonClicked();
  });
  backButton->setExclusiveTouch(true);
  m_navBarV->addSubview(backButton);

  auto* title = new ui::Label;
  title->setFrame(QRectF(60, 0, width - 120, kRadioBarHeight));
  title->setBackgroundColor(style::kClear);
  title->setTextColor(style::kWhite);
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  title->setText(QStringLiteral("主播电台"));
  m_navBarV->addSubview(title);

  // The playing item is set up first and then fetched. It may be null, and the bar then goes
  // without it.
  initPlayingBarItem(this);
  m_rightPlayingItem = rightPlayingItem(this);
  if (m_rightPlayingItem) {
    m_navBarV->addSubview(m_rightPlayingItem);
    m_rightPlayingItem->setCenter(QPointF(W - 20, kRadioBarHeight / 2));
  }

  m_loadingView = new ZQLoadingView(QRectF(0, 0, 36, 44));
  // Sits 40 points left of the playing item's centre. It is hidden until a pull to reload shows
  // it.
  m_loadingView->setCenter(QPointF(W - 60, kRadioBarHeight / 2));
  m_loadingView->setHidden(true);
  m_loadingView->setContentMode(ui::ContentMode::Center);
  m_navBarV->addSubview(m_loadingView);
  return m_navBarV;
}

ZQErrorView* ZQAnnouncerRadioVC::dataErrorV() {
  if (m_dataErrorV) return m_dataErrorV;
  const QRectF b = view()->bounds();
  const double h = b.height() - kRadioBarHeight - (radioVCSevenOrLater() ? kRadioStatusHeight : 0);
  m_dataErrorV = ZQErrorView::errorViewWithFrame(QRectF(0, 0, b.width(), h));
  m_dataErrorV->setErrorMessage(QStringLiteral("获取数据失败"), QStringLiteral("请检查移动或WIFI网络，或去收听已下载内容"));
  QPointer<ZQAnnouncerRadioVC> self(this);
  m_dataErrorV->setReloadButtonTitie(QStringLiteral("重新加载"));
  // The button repeats the first load, with the loading state shown while it runs.
  m_dataErrorV->setButtonTouchEventBlock([self] {
    if (self) self->requestDataIgnoreCache(false);
  });
  m_dataErrorV->setCenter(QPointF(m_dataErrorV->center().x(), h / 2 + kRadioBarHeight));
  // Starts hidden, because setViewShowType creates this view even when it is about to show another
  // state.
  m_dataErrorV->setHidden(true);
  view()->addSubview(m_dataErrorV);
  return m_dataErrorV;
}

ZQLoadingWaitingView* ZQAnnouncerRadioVC::dataLoadingV() {
  if (m_dataLoadingV) return m_dataLoadingV;
  const QRectF b = view()->bounds();
  m_dataLoadingV = new ZQLoadingWaitingView(QRectF(0, 0, b.width(), b.height() - kRadioBarHeight));
  m_dataLoadingV->setCenter(QPointF(m_dataLoadingV->center().x(), (b.height() - kRadioBarHeight) / 2 + 66));
  m_dataLoadingV->setHidden(true);
  view()->addSubview(m_dataLoadingV);
  return m_dataLoadingV;
}

// Exactly one of table, error view and loading view is visible after a known state; an unknown
// value is stored but switches nothing. The state is stored first, because refreshNavBarAlpha
// reads it and does nothing outside the content state.
void ZQAnnouncerRadioVC::setViewShowType(int type) {
  m_viewShowType = type;
  if (type == Content || type == Loading || type == Error) {
    contentTV()->setHidden(type != Content);
    dataErrorV()->setHidden(type != Error);
    dataLoadingV()->setHidden(type != Loading);
    // Without content there is no header behind the bar, so its background is solid. With content
    // the 0 is a start value that the next line replaces with the one for the table's offset.
    if (m_navBarBgV) m_navBarBgV->setAlpha(type == Content ? 0 : 1);
    if (type == Content) refreshNavBarAlpha();
  }
  // The error and loading views are added to the view on first use and would otherwise cover the
  // bar and its back button.
  view()->bringSubviewToFront(navBarV());
}

void ZQAnnouncerRadioVC::refreshNavBarAlpha() {
  if (!m_navBarBgV || !m_contentTV) return;
  if (m_viewShowType != Content) return;
  // The offset turns into opacity: 0 at the top, 0.5 at half of kFadeDistance, 1 from there on
  // down. The clamp also covers a pull past the top, where the offset is negative.
  m_navBarBgV->setAlpha(std::clamp(m_contentTV->contentOffset().y() / kFadeDistance, 0.0, 1.0));
}

// Has two ways to load. A pull to reload passes true and keeps the current page on screen; the
// first load and the retry pass false and switch to the loading state. Both end in the same
// completion, whose first argument is ignored because the results are read from the model.
void ZQAnnouncerRadioVC::requestDataIgnoreCache(bool ignoreCache) {
  QPointer<ZQAnnouncerRadioVC> self(this);
  auto completion = [self](const auto&, const std::shared_ptr<const ZQError>& error) {
    if (self) self->requestResultBlock(error);
  };
  if (ignoreCache) {
    m_model->refreshRadioDataSource(completion);
    return;
  }
  // Set before the request, so that an answer given at once is not covered by the loading state
  // afterwards.
  setViewShowType(Loading);
  m_model->getRadioDataSource(completion);
}

// The categories decide whether there is a page to show. A list that was never loaded and an empty
// one count the same.
bool ZQAnnouncerRadioVC::hasCategories() const {
  return m_model->radioCategorys() && !m_model->radioCategorys()->isEmpty();
}

// The end of each full load, good or bad, so the bar's spinner is stopped before anything else is
// decided.
void ZQAnnouncerRadioVC::requestResultBlock(const std::shared_ptr<const ZQError>& error) {
  if (m_loadingView) m_loadingView->stopAnimating();
  if (error) {
    // With categories at hand a failure costs the user just a tip and the page stays; with none
    // there is nothing to go back to, so the error state takes over.
    if (hasCategories()) ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
    else setViewShowType(Error);
    return;
  }
  QPointer<ZQAnnouncerRadioVC> self(this);
  // Binds the header again at each success, since it is no table row and reloadData does not
  // refresh it.
  radioCategoryV()->setDataSources(m_model->radioCategorys().value_or(ZQList<ZQRadioCategory>()),
                                   [self](const std::shared_ptr<ZQRadioCategory>& category) {
                                     if (self) self->openCategory(category);
                                   });
  // The strip exists once its cell has been made; before that, the cell's own fill sets the width.
  if (m_annScrollV) {
    const int n = int(m_model->recommendAnns().value_or(ZQList<ZQAnnouncer>()).size());
    m_annScrollV->setContentSize(
        QSizeF(stripContentWidth(n, m_annScrollV->frame().width()), m_annScrollV->frame().height()));
  }
  // A load that succeeds without categories still ends in the error state, even if it brought
  // announcers or programmes.
  setViewShowType(hasCategories() ? Content : Error);
  // An earlier end of the list no longer counts after a full load, so the footer may ask for pages
  // again.
  if (ZQRefreshFooter* f = footer(contentTV())) f->resetNoMoreData();
  contentTV()->reloadData();
}

void ZQAnnouncerRadioVC::openCategory(const std::shared_ptr<ZQRadioCategory>& category) {
  const ZQList<ZQRadioCategory> categories = m_model->radioCategorys().value_or(ZQList<ZQRadioCategory>());
  // The sub screen takes the whole list and a start position. A record not found in the list gives
  // -1, which opens the first category.
  const qint64 index = categories.indexOf(category);
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQSubRadioCategoryVC(new ZQSubRadioCategoryVM(categories, index < 0 ? 0 : index)), true);
}

void ZQAnnouncerRadioVC::onBackButtonClicked() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

// Row counts, cells, bottom lines and taps all read the list through here, so they change together
// when the model's type changes.
const QList<std::shared_ptr<ZQProgramme>>& ZQAnnouncerRadioVC::currentList() const {
  return m_model->programmesOfType(m_model->recommendProType());
}

// ---- The programme switch -----------------------------------------------------------------

void ZQAnnouncerRadioVC::selectProgrammeButton(bool hottest) {
  if (m_hotestBtn) m_hotestBtn->setSelected(hottest);
  if (m_newestBtn) m_newestBtn->setSelected(!hottest);
  if (m_hotestBtnBgView) m_hotestBtnBgView->setHidden(!hottest);
  if (m_newestBtnBgView) m_newestBtnBgView->setHidden(hottest);
}

// The two sides behave differently: hottest is marked at once, newest when its list is there, so a
// failed newest request leaves the hottest mark and rows in place. A list that is already loaded
// is switched to without a request.
void ZQAnnouncerRadioVC::recommentProBtnTouch(ui::Button* button) {
  if (!button) return;
  QPointer<ZQAnnouncerRadioVC> self(this);
  ZQRefreshFooter* f = footer(contentTV());
  if (button->tag() == kHotestTag) {
    // At once and without a network check: a failed request shows nothing.
    selectProgrammeButton(true);
    if (m_model->hottestRecommendPros().isEmpty()) {
      m_model->refreshRecommendProgrammeDataSourceWithType(ZQRadioVCModel::kHottest, [self](const auto&, const auto&) {
        if (self) self->contentTV()->reloadData();
      });
    } else {
      m_model->setRecommendProType(ZQRadioVCModel::kHottest);
      contentTV()->reloadData();
    }
    // The end mark belonged to the list shown before, and this one may have more pages.
    if (f) f->resetNoMoreData();
    return;
  }
  if (button->tag() != kNewestTag) return;
  if (!m_model->newestRecommendPros().isEmpty()) {
    m_model->setRecommendProType(ZQRadioVCModel::kNewest);
    selectProgrammeButton(false);
    contentTV()->reloadData();
    if (f) f->resetNoMoreData();
    return;
  }
  // Tested after the loaded case, so going back to a newest list already held works without a
  // network.
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(kRadioNoNetwork, QStringLiteral("wifi_home"));
    return;
  }
  m_model->refreshRecommendProgrammeDataSourceWithType(
      ZQRadioVCModel::kNewest, [self](const auto&, const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        if (error) {
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
          return;
        }
        // Button and rows change together, after the answer has come without an error.
        self->selectProgrammeButton(false);
        self->contentTV()->reloadData();
      });
  // Runs right after the request is sent and does not wait for its answer.
  if (f) f->resetNoMoreData();
}

// Asks for more of the type now shown, through the same model call that fills a list for the first
// time. Each way out has to end the footer's refresh, the missing network included, or it would go
// on spinning.
void ZQAnnouncerRadioVC::loadNextPage() {
  ZQRefreshFooter* f = footer(contentTV());
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(kRadioNoNetwork, QStringLiteral("wifi_home"));
    if (f) f->endRefreshing();
    return;
  }
  QPointer<ZQAnnouncerRadioVC> self(this);
  m_model->refreshRecommendProgrammeDataSourceWithType(
      m_model->recommendProType(),
      [self](const std::optional<ZQList<ZQProgramme>>& page, const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        ZQRefreshFooter* footerView = footer(self->contentTV());
        // Ended before the answer is looked at, which covers the error, the empty page and the
        // good page in one place.
        if (footerView) footerView->endRefreshing();
        if (error) {
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
          return;
        }
        // A missing or empty page marks the end of the list. The page serves for this test alone:
        // the rows are read from the model at the reload.
        if (!page || page->isEmpty()) {
          if (footerView) footerView->endRefreshingWithNoMoreData();
          return;
        }
        self->contentTV()->reloadData();
      });
}

// ---- Rows -----------------------------------------------------------------------------------

int ZQAnnouncerRadioVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 0) {
    if (!m_model->recommendAnns() || m_model->recommendAnns()->isEmpty()) return 0;
    return m_model->hottestRecommendPros().isEmpty() ? 2 : 3;
  }
  const auto& list = currentList();
  return list.isEmpty() ? 0 : int(list.size()) + 1;
}

double ZQAnnouncerRadioVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section == 0) {
    if (path.row == 0) return kRadioAnnTitleHeight;
    return path.row == 1 ? kStripHeight : kRadioGapHeight;
  }
  return path.row == 0 ? kRadioProTitleHeight : ZQNewProgramListCell::cellHeight();
}

ui::TableViewCell* ZQAnnouncerRadioVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  using Cell = ui::TableViewCell;
  const double W = Device::profile().width;
  if (path.section == 0 && path.row == 0) {
    auto* cell = qobject_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kRadioAnnTitleCellId));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(Cell::Style::Default, kRadioAnnTitleCellId, true);
      cell->setSelectionStyle(Cell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kWhite);
    }
    QPointer<ZQAnnouncerRadioVC> self(this);
    // Set at each bind and holding the screen weakly, as the cell keeps the block.
    cell->setRightBtnTapBlock([self](qint64) {
      if (!self || !self->navigationController()) return;
      auto* hot = new ZQHotAnnouncerVC;
      hot->setTitle(QStringLiteral("热门主播"));
      self->navigationController()->pushViewController(hot, true);
    });
    cell->setShowBottomLine(false);
    cell->setTitleText(QStringLiteral("热门主播"));
    return cell;
  }
  if (path.section == 0 && path.row == 1) {
    Cell* cell = table->dequeueReusableCell(kRadioStripCellId);
    if (!cell) {
      cell = new Cell(Cell::Style::Default, kRadioStripCellId);
      cell->setSelectionStyle(Cell::SelectionStyle::None);
      addRecommendAnnScrollVToCell(cell);
    }
    // Fills the strip that m_annScrollV points to, not the cell in hand. That works because this
    // row occurs once in the table, so its reuse id should stay with this row.
    fillRecommendAnnScrollV();
    return cell;
  }
  if (path.section == 0) {
    Cell* cell = table->dequeueReusableCell(kRadioGapCellId);
    if (!cell) {
      cell = new Cell(Cell::Style::Default, kRadioGapCellId);
      cell->setSelectionStyle(Cell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kPageBackground);
      auto* line = new ui::View(QRectF(0, 0, W, 1));
      line->setBackgroundColor(style::kSeparator);
      cell->contentView()->addSubview(line);
    }
    return cell;
  }
  if (path.row == 0) {
    auto* cell = qobject_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kRadioProTitleCellId));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(Cell::Style::Default, kRadioProTitleCellId, false);
      cell->setSelectionStyle(Cell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kWhite);
      // The buttons are added once per cell; a reused title row brings them along with their
      // state.
      addHotAndNewBtnToCell(cell);
    }
    cell->setBottomTitle(true);
    cell->setShowBottomLine(false);
    cell->setTitleText(QStringLiteral("电台节目"));
    return cell;
  }
  auto* cell = qobject_cast<ZQNewProgramListCell*>(table->dequeueReusableCell(kRadioProgrammeCellId));
  if (!cell) {
    cell = new ZQNewProgramListCell(Cell::Style::Default, kRadioProgrammeCellId);
    cell->setSelectionStyle(Cell::SelectionStyle::Gray);
    cell->contentView()->setBackgroundColor(style::kWhite);
  }
  const auto& list = currentList();
  // Row 0 is the title, so row 5 shows the programme at index 4. A row past the list binds null.
  const int index = path.row - 1;
  cell->setUpCellWithData(index < list.size() ? list.at(index) : nullptr);
  return cell;
}

void ZQAnnouncerRadioVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  if (path.section != 1 || path.row == 0) return;
  // The last programme sits at the row equal to the list's size, row 12 of 12 programmes. The
  // false for other rows matters as well: it takes the whole line off a reused cell that was last
  // before.
  if (auto* row = qobject_cast<ZQNewProgramListCell*>(cell)) row->setShowWholeBottomLine(path.row == currentList().size());
}

void ZQAnnouncerRadioVC::addHotAndNewBtnToCell(ui::TableViewCell* cell) {
  const double W = Device::profile().width;
  // Builds one button and its pill. The helper captures by reference, which is fine as it is used
  // within this call; the tap block outlives the call and so takes its own copies of the weak
  // pointer and the button.
  auto make = [&](const QString& title, double x, int tag, bool selected) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(x, 15, 44, 16));
    button->setTag(tag);
    button->setTitle(title);
    button->setTitleColor(blackTextColor());
    button->setTitleColor(style::kOrange, ui::StateSelected);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
    button->setSelected(selected);
    QPointer<ZQAnnouncerRadioVC> self(this);
    button->addTarget(this, ui::TouchUpInside, [self, button](ui::Control*) {
      if (self) self->recommentProBtnTouch(button);
    });
    // The pill is centred on the button: on a 320 wide screen the first button runs from x 222 to
    // 266, and its 41 point pill from 223.5 to 264.5, clear of the second button, which starts at
    // 266.
    auto* pill = new ui::View(QRectF(0, 0, 41, 20));
    pill->layer().setCornerRadius(10);
    pill->setClipsToBounds(true);
    pill->setBackgroundColor(style::kPageBackground);
    pill->setCenter(button->center());
    pill->setHidden(!selected);
    // The pill goes in before the button, so that the title is drawn over it.
    cell->contentView()->addSubview(pill);
    cell->contentView()->addSubview(button);
    return std::pair(button, pill);
  };
  std::tie(m_hotestBtn, m_hotestBtnBgView) = make(QStringLiteral("热门"), W - 98, kHotestTag, true);
  std::tie(m_newestBtn, m_newestBtnBgView) = make(QStringLiteral("最新"), W - 54, kNewestTag, false);
  // A row made again after a switch shows the list that is current.
  selectProgrammeButton(m_model->recommendProType() == ZQRadioVCModel::kHottest);
}

void ZQAnnouncerRadioVC::addRecommendAnnScrollVToCell(ui::TableViewCell* cell) {
  const double W = Device::profile().width;
  auto* strip = new ui::ScrollView;
  strip->setFrame(QRectF(0, 0, W, kStripHeight));
  strip->setBackgroundColor(style::kWhite);
  strip->setShowsHorizontalScrollIndicator(false);
  // All badges are made once and hidden, each at a fixed place and with a tag by which the fill
  // finds it again.
  for (int i = 0; i < kBadgeCount; ++i) {
    auto* badge = new ZQAnnouncerView(
        QRectF((kBadgeWidth + spacing()) * i + kRadioStripLeft, kRadioStripTop, kBadgeWidth, kBadgeHeight), false);
    badge->setHidden(true);
    badge->setTag(kFirstBadgeTag + i);
    strip->addSubview(badge);
  }
  // A first width for a full strip, 699 with a spacing of 15; the fill that follows sets the one
  // for the real count.
  strip->setContentSize(QSizeF(564 + 9 * spacing(), kStripHeight));
  cell->contentView()->addSubview(strip);
  m_annScrollV = strip;
}

void ZQAnnouncerRadioVC::fillRecommendAnnScrollV() {
  if (!m_annScrollV) return;
  const ZQList<ZQAnnouncer> list = m_model->recommendAnns().value_or(ZQList<ZQAnnouncer>());
  QPointer<ZQAnnouncerRadioVC> self(this);
  // Only ten badges exist; the ones past the list are hidden, so a shorter list leaves
  // no earlier announcer behind.
  for (int i = 0; i < kBadgeCount; ++i) {
    auto* badge = qobject_cast<ZQAnnouncerView*>(m_annScrollV->viewWithTag(kFirstBadgeTag + i));
    if (!badge) continue;
    // A null record hides its badge but keeps the place: the badges after it do not move up, and
    // the width still counts it.
    if (i >= list.size() || !list.at(i)) {
      badge->setHidden(true);
      continue;
    }
    badge->setHidden(false);
    badge->setDatasource(list.at(i), [self](const std::shared_ptr<ZQAnnouncer>& announcer) {
      if (!self || !announcer || !self->navigationController()) return;
      auto* centre = new ZQPersonalCenterVC(1);
      // Set before the announcer is handed over and the centre is pushed.
      centre->setNeedUpdateDBFollowState(true);
      centre->setCurAnnouncer(announcer);
      self->navigationController()->pushViewController(centre, true);
    });
  }
  m_annScrollV->setContentSize(
      QSizeF(stripContentWidth(int(list.size()), m_annScrollV->frame().width()), m_annScrollV->frame().height()));
}

void ZQAnnouncerRadioVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // Taps on the announcer section and on the programme title row end here, before anything is
  // deselected or opened.
  if (path.section != 1 || path.row < 1) return;
  table->deselectRowAtIndexPath(path, true);
  const auto& list = currentList();
  const int index = path.row - 1;
  // The list may have become shorter since the rows were built, so the index is checked again.
  if (index >= list.size() || !list.at(index)) return;
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQLProgrammeDetailVC(list.at(index)), true);
}

void ZQAnnouncerRadioVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  // Other scroll views must not drive the bar's fade or the header; the page's own table alone
  // does.
  if (scrollView != m_contentTV) return;
  if (m_viewShowType == Content) refreshNavBarAlpha();
  if (m_radioCategoryV) m_radioCategoryV->headMaxV(scrollView);
}

// Starts a reload when the finger lets go with the table pulled down past kPullToReload; an offset
// equal to the limit is not enough. The content stays in place and the bar's spinner shows the
// work, until requestResultBlock stops it.
void ZQAnnouncerRadioVC::scrollViewWillBeginDecelerating(ui::ScrollView* scrollView) {
  if (scrollView != m_contentTV || scrollView->contentOffset().y() >= kPullToReload) return;
  if (m_loadingView) {
    m_loadingView->setHidden(false);
    m_loadingView->startAnimating();
  }
  requestDataIgnoreCache(true);
}

}  // namespace zq
