/*
 * Runs a table page with a category view as its header and a paged list of recommended programmes
 * below. The model holds the categories, the programme lists and the kind now shown; the table
 * callbacks read from it directly, so a change there appears after reloadData. The first load and
 * the pull-down refresh both end in resultBlock, which fills the header and picks the page state,
 * while loadNextPage and switchProgrammeType only touch the programme rows. Completions hold a
 * QPointer to the page and do nothing once it is gone.
 */
#include "social/ui/ZQAnnouncerRadioVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "app/ui/CustomNavigationBar.h"
#include "platform/ui/NavigationBar.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "base/DeviceAddition.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQCategory.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "store/ui/categories/ZQRadioCategoryView.h"
#include "store/ui/categories/ZQRadioVCModel.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kProgrammeCellId = QStringLiteral("programsRecommendCell");
// Pulling the table below its top makes the vertical content offset negative, hence the sign.
constexpr double kPullToRefresh = -30;
}  // namespace

ZQAnnouncerRadioVC::ZQAnnouncerRadioVC(QObject* parent)
    : ZQBaseEntityListVC(parent), m_model(new ZQRadioVCModel(this)) {
  setTitle(QStringLiteral("主播电台"));
}

ZQRadioCategoryView* ZQAnnouncerRadioVC::categoryView() {
  if (!m_categoryView) {
    const double W = Device::profile().width;
    const double h = W * (currentDeviceType() == 3 ? 0.7 : 0.8);
    // The negative y puts the picture above the header's origin: a width of 375 with the factor
    // 0.8 gives (0, -300, 375, 300).
    m_categoryView = new ZQRadioCategoryView(QRectF(0, -h, W, h));
  }
  return m_categoryView;
}

void ZQAnnouncerRadioVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  // The page can be destroyed while a request is still running, so the callbacks capture this
  // guarded pointer and test it before use.
  QPointer<ZQAnnouncerRadioVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);
  const QRectF b = view()->bounds();
  // The custom bar must already have been added, as its lower edge sets where the table starts and
  // how tall it is.
  const double top = customNavigationBar(this)->frame().bottom();
  ui::TableView* table = tableView();
  table->setFrame(QRectF(0, top, b.width(), b.height() - top));
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  table->setTableHeaderView(categoryView());
  zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (self) self->loadNextPage();
  });
  view()->bringSubviewToFront(customNavigationBar(this));
  showEntityViewWithOption(0);
  m_model->getRadioDataSource([self](const auto&, const std::shared_ptr<const ZQError>& error) {
    if (self) self->resultBlock(error);
  });
}

// Turns the outcome of a load into a page state. A failure with categories already held keeps the
// page and only shows a tip; a failure with none switches to option 2. A success shows option 1
// when there are categories and option 2 when the list is absent or empty.
void ZQAnnouncerRadioVC::resultBlock(const std::shared_ptr<const ZQError>& error) {
  const bool hasCategories = m_model->radioCategorys() && !m_model->radioCategorys()->isEmpty();
  if (error) {
    if (hasCategories) ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
    else showEntityViewWithOption(2);
    return;
  }
  QPointer<ZQAnnouncerRadioVC> self(this);
  categoryView()->setDataSources(m_model->radioCategorys().value_or(ZQList<ZQRadioCategory>()),
                                 [self](const std::shared_ptr<ZQRadioCategory>& category) {
                                   if (self) self->openCategory(category);
                                 });
  showEntityViewWithOption(hasCategories ? 1 : 2);
  // An earlier empty page may have left the footer in its no-more-data state; after a successful
  // load it has to be able to ask for pages again.
  if (ZQRefreshFooter* f = footer(tableView())) f->resetNoMoreData();
  tableView()->reloadData();
}

void ZQAnnouncerRadioVC::openCategory(const std::shared_ptr<ZQRadioCategory>& category) {
  const ZQList<ZQRadioCategory> categories = m_model->radioCategorys().value_or(ZQList<ZQRadioCategory>());
  // A category that is no longer in the model's list gives a negative index, and the screen then
  // opens at the first one.
  const qint64 index = categories.indexOf(category);
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQSubRadioCategoryVC(new ZQSubRadioCategoryVM(categories, index < 0 ? 0 : index)), true);
}

// The kind is read from the model on each call, so the row count, cells and selection follow the
// same list. The result is a reference into the model and is used at once, not stored.
const QList<std::shared_ptr<ZQProgramme>>& ZQAnnouncerRadioVC::shownProgrammes() const {
  return m_model->programmesOfType(m_model->recommendProType());
}

void ZQAnnouncerRadioVC::switchProgrammeType(qint64 type) {
  // A kind whose list already has rows is shown straight away without a request.
  if (!m_model->programmesOfType(type).isEmpty()) {
    m_model->setRecommendProType(type);
    tableView()->reloadData();
    return;
  }
  QPointer<ZQAnnouncerRadioVC> self(this);
  m_model->refreshRecommendProgrammeDataSourceWithType(type, [self](const auto&, const std::shared_ptr<const ZQError>& error) {
    if (!self) return;
    if (error) ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
    self->tableView()->reloadData();
  });
}

void ZQAnnouncerRadioVC::loadNextPage() {
  ZQRefreshFooter* f = footer(tableView());
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    // The footer is already in its refreshing state when this runs, so leaving early must end it
    // or it would keep spinning.
    if (f) f->endRefreshing();
    return;
  }
  QPointer<ZQAnnouncerRadioVC> self(this);
  m_model->refreshRecommendProgrammeDataSourceWithType(
      m_model->recommendProType(), [self](const std::optional<ZQList<ZQProgramme>>& page, const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        ZQRefreshFooter* footerView = footer(self->tableView());
        // Ending the refresh comes before the outcome is examined, so the footer is released on
        // failure as well as on success.
        if (footerView) footerView->endRefreshing();
        if (error) {
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
          return;
        }
        // An empty page means the list has reached its end: the footer is told so, and the rows
        // are unchanged, so no reload is needed.
        if (page && page->isEmpty()) {
          if (footerView) footerView->endRefreshingWithNoMoreData();
          return;
        }
        self->tableView()->reloadData();
      });
}

int ZQAnnouncerRadioVC::numberOfRowsInSection(ui::TableView*, int) { return int(shownProgrammes().size()); }

double ZQAnnouncerRadioVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQNewProgramListCell::cellHeight();
}

ui::TableViewCell* ZQAnnouncerRadioVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // The cast relies on this identifier being used only for ZQNewProgramListCell, as the next line
  // does.
  auto* cell = static_cast<ZQNewProgramListCell*>(table->dequeueReusableCell(kProgrammeCellId));
  if (!cell) cell = new ZQNewProgramListCell(ui::TableViewCell::Style::Default, kProgrammeCellId);
  const auto& list = shownProgrammes();
  cell->setUpCellWithData(path.row < list.size() ? list.at(path.row) : nullptr);
  // The last row gets the whole line: with 20 programmes that is row 19, since 19 + 1 equals 20.
  cell->setShowWholeBottomLine(path.row + 1 == list.size());
  return cell;
}

void ZQAnnouncerRadioVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  const auto& list = shownProgrammes();
  // A row beyond the current list, or one holding a null programme, opens nothing.
  if (path.row >= list.size() || !list.at(path.row)) return;
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQLProgrammeDetailVC(list.at(path.row)), true);
}

void ZQAnnouncerRadioVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  // Uses the member rather than categoryView(), so that a scroll event never builds the header.
  if (m_categoryView) m_categoryView->headMaxV(scrollView);
}

void ZQAnnouncerRadioVC::scrollViewWillBeginDecelerating(ui::ScrollView* scrollView) {
  // Tested once as the released table starts to slow down, not on each scroll event, so one pull
  // sends one refresh. An offset of -30 does not trigger it; -31 does.
  if (scrollView->contentOffset().y() >= kPullToRefresh) return;
  QPointer<ZQAnnouncerRadioVC> self(this);
  m_model->refreshRadioDataSource([self](const auto&, const std::shared_ptr<const ZQError>& error) {
    if (self) self->resultBlock(error);
  });
}

}  // namespace zq
