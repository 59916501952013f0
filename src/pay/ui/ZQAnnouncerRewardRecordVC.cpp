/*
 * Runs a sectioned list of received tips from a view model that holds the data. viewDidLoad
 * creates the view model, places the table and starts the first load, and the reply then picks one
 * of four display states. The table callbacks read periods and records back by section and row,
 * and the footer asks for further pages. Replies can arrive after the screen is gone, so the
 * request callbacks reach it through a QPointer and stop when that is null. The screen pops itself
 * once a lost login and its first appearance have both been recorded, in either order.
 */
#include "pay/ui/ZQAnnouncerRewardRecordVC.h"

#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "models/ZQServerCode.h"
#include "pay/ui/ZQRewardRecordScreens.h"
#include "platform/foundation/Config.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kAnnouncerRecordNetworkMessage = QStringLiteral("网络连接失败");
const QString kAnnouncerRecordNetworkDetail = QStringLiteral("无法连接到网络,请检查当前网络设置");
// Compared with a period's countName to choose the time format of its rows, so it has to match the
// service's text exactly. A changed name would silently switch those rows to the other format.
const QString kAnnouncerRecordDatesPeriod = QStringLiteral("3天前");
}  // namespace

ZQAnnouncerRewardRecordVC::ZQAnnouncerRewardRecordVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("打赏记录"));
}

QString ZQAnnouncerRewardRecordVC::rewardHelpUrl() {
  return Config::value(QStringLiteral("host.mobileWeb")) + QStringLiteral("/h5/appreward");
}

// Built on the first call, and the one place that creates m_totalLabel, so code that writes the
// total calls this first. The width is taken from the view's bounds at that moment.
ui::View* ZQAnnouncerRewardRecordVC::tableHeaderV() {
  if (!m_tableHeaderV) {
    const double w = view()->bounds().width();
    m_tableHeaderV = new ui::View(QRectF(0, 0, w, kTableHeaderHeight));
    // The green view runs from -200 to 131, partly outside the header's bounds, and clipping would
    // cut off that upper part.
    m_tableHeaderV->setClipsToBounds(false);
    // Reaches 200 above the header, so pulling the list down shows green.
    auto* green = new ui::View(QRectF(0, -200, w, kTableHeaderHeight + 200));
    green->setBackgroundColor(zqrColor1BBC9B());
    m_tableHeaderV->addSubview(green);
    m_totalLabel = new ui::Label;
    m_totalLabel->setFrame(QRectF(0, 34, w, 42.5));
    m_totalLabel->setFont(ui::TextMetrics::shared().font(style::kLargeDisplayFontSize));
    m_totalLabel->setTextColor(style::kWhite);
    m_totalLabel->setTextAlignment(ui::TextAlignment::Center);
    m_tableHeaderV->addSubview(m_totalLabel);
    auto* caption = new ui::Label(QStringLiteral("（作品累计被打赏）"));
    caption->setFrame(QRectF(0, 82, w, 14));
    caption->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
    caption->setTextColor(style::kWhite);
    caption->setTextAlignment(ui::TextAlignment::Center);
    m_tableHeaderV->addSubview(caption);
  }
  return m_tableHeaderV;
}

ui::TableView* ZQAnnouncerRewardRecordVC::contentTV() {
  if (!m_contentTV) {
    // The QPointer turns null when the screen is destroyed, so a late footer action does nothing.
    QPointer<ZQAnnouncerRewardRecordVC> self(this);
    m_contentTV = makeRewardRecordTable<ZQRewardRecordCell>(this, this, this, QString::fromLatin1(kReuseId), [self] {
      if (self) self->loadMoreData();
    });
    m_contentTV->setTableHeaderView(tableHeaderV());
  }
  return m_contentTV;
}

// Takes the table's frame, so the table is built first if need be. It starts hidden because
// whichSubViewShowInSelfViewWithType decides what is shown.
ZQLoadingWaitingView* ZQAnnouncerRewardRecordVC::loadingView() {
  if (!m_loadingView) {
    m_loadingView = new ZQLoadingWaitingView(contentTV()->frame());
    m_loadingView->setHidden(true);
    view()->addSubview(m_loadingView);
  }
  return m_loadingView;
}

ZQErrorView* ZQAnnouncerRewardRecordVC::errorView() {
  if (!m_errorView) {
    m_errorView = ZQErrorView::errorViewWithErrorMessage(kAnnouncerRecordNetworkMessage, kAnnouncerRecordNetworkDetail);
    m_errorView->setCenter(contentTV()->frame().center());
    QPointer<ZQAnnouncerRewardRecordVC> self(this);
    // Reloading repeats the whole first load, statistics and first page together.
    m_errorView->setReloadBtnTitle(QString(), [self] {
      if (self) self->loadDataWhenViewDidLoad();
    });
    m_errorView->setHidden(true);
    view()->addSubview(m_errorView);
  }
  return m_errorView;
}

ZQErrorView* ZQAnnouncerRewardRecordVC::noDataView() {
  if (!m_noDataView) {
    m_noDataView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("作品还没有被打赏过，加油！"));
    const QRectF table = contentTV()->frame();
    // The centre is in the table's own coordinates: a table of 375 by 600 gives (187.5, 260),
    // which is 40 above the middle.
    m_noDataView->setCenter(QPointF(table.width() / 2, table.height() / 2 - 40));
    QPointer<ZQAnnouncerRewardRecordVC> self(this);
    m_noDataView->setReloadBtnTitle(QStringLiteral("作品不能被打赏？"), [self] {
      if (self && self->navigationController()) {
        self->navigationController()->pushViewController(ZQShell::shared().webScreen(rewardHelpUrl()), true);
      }
    });
    ui::Button* help = m_noDataView->reloadButton();
    help->setTitleColor(style::kOrange);
    help->layer().setBorderColor(style::kOrange);
    m_noDataView->setHidden(true);
    // As a child of the table this view can show only while the table is visible, which is why the
    // no-data state keeps the table on screen.
    contentTV()->addSubview(m_noDataView);
  }
  return m_noDataView;
}

void ZQAnnouncerRewardRecordVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // Has to exist before loadDataWhenViewDidLoad, which uses it without a null check.
  m_viewModel = new ZQAnnouncerRewardRecordVM(this);
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("打赏记录"));
  QPointer<ZQAnnouncerRewardRecordVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackButtonClicked();
  });
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(contentTV());
  // The table was added after the bar was set up, so the bar is raised to stay above it.
  bringNavigationBarToFront(this);
  loadDataWhenViewDidLoad();
}

void ZQAnnouncerRewardRecordVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The user id is read at each appearance, so a change of account while another screen was open
  // is picked up here.
  pageTrackingState(this).trackingParams = QVariantList{QVariant::fromValue(currentUserId())};
  ZQShell::shared().hiddenTabBar();
}

void ZQAnnouncerRewardRecordVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  setIsViewDidAppeared(true);
}

// A lost login can be reported before or after the screen has appeared, so both setters run the
// same check and whichever comes second leaves.
void ZQAnnouncerRewardRecordVC::setIsLogOut(bool on) {
  m_isLogOut = on;
  leaveIfLoggedOutAndShown();
}

void ZQAnnouncerRewardRecordVC::setIsViewDidAppeared(bool on) {
  m_isViewDidAppeared = on;
  leaveIfLoggedOutAndShown();
}

void ZQAnnouncerRewardRecordVC::leaveIfLoggedOutAndShown() {
  if (m_isLogOut && m_isViewDidAppeared) onBackButtonClicked();
}

void ZQAnnouncerRewardRecordVC::onBackButtonClicked() {
  ui::NavigationController* nav = navigationController();
  // Pops only while this screen is on top, so a repeated call, or a login lost under a pushed
  // screen, does not remove some other screen. In the second case viewDidAppear runs the check
  // again when the user comes back.
  if (nav && nav->topViewController() == this) nav->popViewController(true);
}

// Each view's hidden flag is set from the type on every call, so callers need not undo the state
// before. The first call also creates the overlays that do not exist yet.
void ZQAnnouncerRewardRecordVC::whichSubViewShowInSelfViewWithType(int type) {
  if (type < kShowContent || type > kShowNoData) return;
  m_showType = type;
  ZQRefreshFooter* f = footer(contentTV());
  contentTV()->setHidden(type != kShowContent && type != kShowNoData);
  // Loading and error leave the footer as it was, since the table is hidden in those states.
  if (f && type == kShowContent) f->setHidden(false);
  if (f && type == kShowNoData) f->setHidden(true);
  loadingView()->setHidden(type != kShowLoading);
  errorView()->setHidden(type != kShowError);
  noDataView()->setHidden(type != kShowNoData);
}

void ZQAnnouncerRewardRecordVC::loadDataWhenViewDidLoad() {
  whichSubViewShowInSelfViewWithType(kShowLoading);
  QPointer<ZQAnnouncerRewardRecordVC> self(this);
  m_viewModel->requestRewardCountAndFirstPageRecordDataSuccess(
      [self] {
        if (!self) return;
        const quint64 total = self->m_viewModel->totalRewardAmount();
        // Makes sure m_totalLabel exists before it is written; it is null until the header has
        // been built.
        self->tableHeaderV();
        self->m_totalLabel->setText(ZQAnnouncerRewardRecordVM::formatTotalRewardAmount(total));
        // The choice rests on the amount in fen, before it is cut to yuan: 50 fen still selects
        // the content state, although the header then reads ¥0.
        self->whichSubViewShowInSelfViewWithType(total != 0 ? kShowContent : kShowNoData);
        self->contentTV()->reloadData();
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        ZQErrorView* errorView = self->errorView();
        if (error && error->errorCode() == ZQErrorCodeLoggedInElsewhere) {
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
          errorView->setErrorMessage(QStringLiteral("您的帐号已在别的移动设备登录"), QStringLiteral("请检查帐号密码是否泄露！"));
          self->whichSubViewShowInSelfViewWithType(kShowError);
          // Comes last because it pops the screen at once if it has already appeared. If not, the
          // error view stands until viewDidAppear runs the same check.
          self->setIsLogOut(true);
          return;
        }
        // With a network, the view takes the failure's own message, or the default one when no
        // error object came. Without one its current text stays, which on a first load is the
        // no-network message it was built with.
        if (ZQNetManager::networkIsAvailable()) {
          errorView->setErrorMessage(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage(),
                                     QStringLiteral(" "));
        }
        self->whichSubViewShowInSelfViewWithType(kShowError);
      });
}

void ZQAnnouncerRewardRecordVC::loadMoreData() {
  if (rewardRecordsStopLoadMoreOffline(contentTV())) return;
  QPointer<ZQAnnouncerRewardRecordVC> self(this);
  m_viewModel->requestRewardRecordDataSuccess(
      [self](const ZQList<ZQRewardRecord>& page) {
        if (!self) return;
        ZQRefreshFooter* f = footer(self->contentTV());
        // The view model has already filed the page's records, possibly across several sections,
        // so the table is reloaded as a whole. An empty page marks the end of the list.
        if (!page.isEmpty()) {
          if (f) f->endRefreshing();
          self->contentTV()->reloadData();
        } else if (f) {
          f->endRefreshingWithNoMoreData();
        }
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        if (error && error->errorCode() == ZQErrorCodeLoggedInElsewhere) self->setIsLogOut(true);
        // setIsLogOut may have popped and destroyed the screen, so the pointer is tested again
        // before it is used below.
        if (!self) return;
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage(),
                                              QString());
        // Ending the refresh lets the user try again. The view model's position did not move, so
        // the same page is asked for.
        if (ZQRefreshFooter* f = footer(self->contentTV())) f->endRefreshing();
      });
}

int ZQAnnouncerRewardRecordVC::numberOfSectionsInTableView(ui::TableView*) {
  return m_viewModel ? m_viewModel->sectionCount() : 0;
}

int ZQAnnouncerRewardRecordVC::numberOfRowsInSection(ui::TableView*, int section) {
  return m_viewModel ? m_viewModel->rowCountWithSection(section) : 0;
}

ui::TableViewCell* ZQAnnouncerRewardRecordVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQRewardRecordCell>(QString::fromLatin1(kReuseId), path);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setDelegate(this, this);
  const std::shared_ptr<ZQRewardCount> period = m_viewModel->countForSection(path.section);
  // Rows under "3天前" get false; rows under another name or without a period get true.
  // heightForRowAtIndexPath applies the same test, and the two have to stay equal, or rows are
  // measured in one format and drawn in the other.
  cell->setNeedFormatTime(!period || period->countName != kAnnouncerRecordDatesPeriod);
  cell->setDataSource(m_viewModel->recordAt(path.section, path.row));
  return cell;
}

double ZQAnnouncerRewardRecordVC::heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const std::shared_ptr<ZQRewardRecord> record = m_viewModel->recordAt(path.section, path.row);
  if (!record) return 0;
  const std::shared_ptr<ZQRewardCount> period = m_viewModel->countForSection(path.section);
  const bool relative = !period || period->countName != kAnnouncerRecordDatesPeriod;
  // One record can be filed under two periods and be shown in both formats, so its address alone
  // would not tell the two heights apart.
  const QPair<const ZQRewardRecord*, bool> key(record.get(), relative);
  if (auto it = m_heights.constFind(key); it != m_heights.constEnd()) return *it;
  if (!m_template) {
    m_template = new ZQRewardRecordCell(ui::TableViewCell::Style::Default, QString::fromLatin1(kReuseId));
    m_template->setParent(this);  // measures only, never shown: the screen owns it
  }
  // The template still carries the mode of the last row it measured, so the mode is set before
  // every measurement.
  m_template->setNeedFormatTime(relative);
  const double h = rewardRecordFittedHeight(m_template, table, record);
  m_heights.insert(key, h);
  return h;
}

double ZQAnnouncerRewardRecordVC::heightForHeaderInSection(ui::TableView*, int) {
  // Has to agree with viewForHeaderInSection: when the last period is the only paid one, this
  // gives 0 and that method gives no view.
  return m_viewModel && m_viewModel->isOnlyLastCountValid() ? 0 : kSectionHeaderHeight;
}

ui::View* ZQAnnouncerRewardRecordVC::viewForHeaderInSection(ui::TableView*, int section) {
  if (m_viewModel && m_viewModel->isOnlyLastCountValid()) return nullptr;
  const std::shared_ptr<ZQRewardCount> period = m_viewModel ? m_viewModel->countForSection(section) : nullptr;
  const double w = view()->bounds().width();
  auto* header = new ui::View(QRectF(0, 0, w, kSectionHeaderHeight));
  header->setBackgroundColor(style::kWhite);
  auto* name = new ui::Label(period ? period->countName : QString());
  name->setFrame(QRectF(12, 0, 100, kSectionHeaderHeight));
  name->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  name->setTextColor(style::kTextGrey);
  header->addSubview(name);
  auto* sum = new ui::Label;
  // Ends 12 from the right edge, as the name starts 12 from the left: at a width of 375 it spans
  // 263 to 363.
  sum->setFrame(QRectF(w - 112, 0, 100, kSectionHeaderHeight));
  sum->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  sum->setTextColor(style::kTextBlack);
  sum->setTextAlignment(ui::TextAlignment::Right);
  // The view model sets a paid last period's amount to 0 when other periods were paid too, so 0
  // can mean a name without a sum and not an empty section.
  const quint64 amount = period ? period->countAmount : 0;
  sum->setText(amount != 0 ? ZQAnnouncerRewardRecordVM::formatTotalRewardAmount(amount) : QString());
  sum->setHidden(amount == 0);
  header->addSubview(sum);
  return header;
}

void ZQAnnouncerRewardRecordVC::userCoverTap(ZQRewardRecordCell* cell) {
  // Cells are reused, so the position is looked up at the moment of the tap. An invalid path or a
  // missing record ends the tap without action.
  const ui::IndexPath path = contentTV()->indexPathForCell(cell);
  const std::shared_ptr<ZQRewardRecord> record = path.isValid() ? m_viewModel->recordAt(path.section, path.row) : nullptr;
  if (record) pushRewardSupporterCentre(this, *record);
}

}  // namespace zq
