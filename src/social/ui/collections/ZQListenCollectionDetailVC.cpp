/*
 * Shows the detail page of one 听单: a head view, an action bar as section header, and a list of
 * books and programmes that can be opened, deleted or moved to another 听单. The page draws and
 * takes input, while its Model holds the record, the items, the selection flags and the current
 * state, and answers through callbacks set in the constructor. Assigning the model's viewShowType
 * reloads the table, and the list methods then choose either item rows or a single row holding a
 * loading, error, empty or not-found view. Changes to the items are broadcast as a notification
 * that this page also observes, so its own edits lead back to a fresh load. List row 0 is a spacer
 * throughout, so the item at index i sits in row i + 1.
 */
#include "social/ui/collections/ZQListenCollectionDetailVC.h"

#include <QDateTime>

#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQCollectFlow.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQScreenArt.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ZQUserCollectionSync.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "social/ui/collections/ZQListenCollectionCommentVC.h"
#include "social/ui/collections/ZQListenCollectionDetailActionBar.h"
#include "social/ui/collections/ZQListenCollectionDetailCell.h"
#include "social/ui/collections/ZQListenCollectionDetailEditingBar.h"
#include "social/ui/collections/ZQListenCollectionDetailHeadView.h"
#include "social/ui/collections/ZQListenCollectionRefreshView.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kStateCellId = QStringLiteral("infoViewCell");
const QString kItemCellId = QStringLiteral("ZQListenCollectionDetailCell");
const QString kSpacerCellId = QStringLiteral("ZQListenCollectionDetailSpacer");
const QString kActionBarId = QStringLiteral("ZQListenCollectionDetailActionBar");
const QString kTitle = QStringLiteral("听单详情");
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络！");
constexpr double kIndicatorWidth = 42;
constexpr double kIndicatorHeight = 32;
// Where the pull indicator waits, above the list.
constexpr double kIndicatorRestY = -34;
// With a height of 32, the indicator's lower edge sits at -8 here and at -2 in the rest position,
// so both places are outside the top of the page.
constexpr double kIndicatorHideY = -40;
constexpr double kBackAlpha = 0.7;
constexpr double kTitleBarSwitchOffset = 87;

double screenWidth() { return Device::profile().width; }
double screenHeight() { return Device::profile().height; }
double nowSeconds() { return Clock::current()->nowSeconds(); }

// Builds the picture button used twice in createSubviews(), once floating over the head and once
// inside the title bar. The art is registered before the two lookups by name that depend on it.
ui::Button* backButtonWithFrame(const QRectF& frame) {
  registerScreenArt();  // the shell's back pictures
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setFrame(frame);
  button->setImage(ui::ImageStore::named(QStringLiteral("back_icon")));
  button->setImage(ui::ImageStore::named(QStringLiteral("back_click")), ui::StateHighlighted);
  ui::NavigationController::markBackControl(button);
  return button;
}

// Defers the notification through dispatchMain instead of posting it inline. This page observes
// that notification and reloads, so an inline post would start a load in the middle of a delete or
// move that is still updating the table and the record. The optional callback runs first, just
// ahead of the post.
void postItemsChangedNextTurn(std::function<void()> before = {}) {
  dispatchMain([before] {
    if (before) before();
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kCollectionItemsChangedNotification));
  });
}
}  // namespace

// The record may be null, as it is for a page opened by folder id. The model's callbacks hold the
// page through a QPointer, which turns null when the page is destroyed, so an answer that arrives
// late is dropped.
ZQListenCollectionDetailVC::ZQListenCollectionDetailVC(std::shared_ptr<ZQListenCollection> collection, QObject* parent)
    : ZQBaseVC(parent), m_model(new Model(this)) {
  m_model->curListenCollection = std::move(collection);
  setTitle(QStringLiteral("听单"));
  QPointer<ZQListenCollectionDetailVC> self(this);
  m_model->onDetail = [self](const std::shared_ptr<ZQListenCollectionDetail>& detail) {
    // Details that arrive before the view is loaded are not drawn, because detailHead() would
    // otherwise build the head view too early. The edit button is worked out again afterwards,
    // since it depends on the record, which may have been absent when the head was built.
    if (!self || !detail || !self->isViewLoaded()) return;
    self->detailHead()->setupWithListenCollectionDetail(*detail);
    self->refreshEditFolderNameBtn();
  };
  m_model->onItems = [self] {
    if (self) self->reloadList();
  };
  m_model->onFooter = [self](Model::Footer action) {
    if (self) self->applyFooter(action);
  };
  m_model->onTip = [](const QString& tip) { ZQTranslucenceView::showTipsWithTitle(tip); };
  m_model->onRefreshStopped = [self] {
    if (self) self->restIndicator();
  };
  // Uses m_head directly and not detailHead(), so a finished cover check refreshes a head that
  // exists but never creates one.
  m_model->onCoverChecked = [self] {
    if (self && self->m_head && self->m_model->passDetail) {
      self->m_head->setupWithListenCollectionDetail(*self->m_model->passDetail);
    }
  };
}

// Both registrations were made with this page as the observer, so they are withdrawn by the same
// pointer before the object goes away.
ZQListenCollectionDetailVC::~ZQListenCollectionDetailVC() {
  m_model->viewShowType.removeObserver(this);
  NotificationCenter::defaultCenter().removeObserver(this);
}

// Opens the page from a bare folder id, without a record. Type 1 makes viewDidLoad() start the
// load itself, gives the action bar its other form, hides the rename button and the cells' update
// image, and makes sharing and commenting wait for passDetail. The page is created without a
// parent, so the caller has to take it over.
ZQListenCollectionDetailVC* ZQListenCollectionDetailVC::initWithListenCollecionFolerId(qint64 folderId) {
  auto* page = new ZQListenCollectionDetailVC(nullptr);
  page->m_model->curFolderId = folderId;
  page->m_model->detailViewType = 1;
  return page;
}

void ZQListenCollectionDetailVC::loadCollectionItemsData() {
  // Notifications and outside callers may ask for a load at any time. Before the view exists the
  // request is simply dropped.
  if (!isViewLoaded()) return;
  m_model->loadCollectionItemsData();
}

// ---- life cycle ----

void ZQListenCollectionDetailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The two heights have to be set before createSubviews(), because the table, the back button and
  // the title bar are all placed from them. From 7.0 on they add up to 64, before that to 44.
  m_statusBarHeight = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 20 : 0;
  m_naviBarHeight = 44;
  // Remembers whose page this is. The login observer below compares against this value, and the
  // actions use it to tell an anonymous user from a logged-in one.
  m_model->curUserId = ZQUserManager::shareUserManager().activeUserId();
  m_model->collectionItems.clear();

  QPointer<ZQListenCollectionDetailVC> self(this);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(kCollectionItemsChangedNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->loadCollectionItemsData();
                     });
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr, [self](const Notification&) {
    if (!self) return;
    // Only a real change of user closes the page. A notice that arrives with the same user id
    // leaves it open.
    if (ZQUserManager::shareUserManager().activeUserId() != self->m_model->curUserId && self->navigationController()) {
      self->navigationController()->popViewController(true);
    }
  });
  // Type 0 pages also reload when the collections have been fetched, while a page opened by id
  // does not listen for that.
  if (m_model->detailViewType == 0) {
    center.addObserver(this, QString::fromLatin1(kSuccessGetCollectionNotification), nullptr, [self](const Notification&) {
      if (self) self->loadCollectionItemsData();
    });
  }
  // Asking for every assignment means that setting the same state again still reloads the table,
  // for example ShowItems to ShowItems after the items have changed. The handler ignores both
  // values and lets the list methods read the state afresh. The m_table check covers assignments
  // made before the table is built.
  m_model->viewShowType.observe(
      this,
      [self](const int&, const int&) {
        if (self && self->m_table) self->m_table->reloadData();
      },
      int(ObserveOption::EveryAssignment));

  createSubviews();
  // Covers the pages that viewWillAppear() does not load: those without a record and those of type
  // 1. A type 0 page with a record is left to viewWillAppear(), which avoids loading it twice on
  // first showing.
  if (!m_model->curListenCollection || m_model->detailViewType == 1) loadCollectionItemsData();
  createAdView(this, view(), adHostFrame(), this, this);
}

void ZQListenCollectionDetailVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  const auto& record = m_model->curListenCollection;
  // The record's own id wins when it is not 0, otherwise the id given at opening is tracked. A
  // record with folderId 0 and curFolderId 12 reports 12.
  const qint64 folderId = record && record->folderId != 0 ? record->folderId : m_model->curFolderId;
  pageTrackingState(this).trackingParams = QVariantList{folderId};
  ZQShell::shared().hiddenTabBar();
  if (record) {
    if (navigationController()) navigationController()->setNavigationBarHidden(true, false);
    // A type 0 page loads again at each appearance, so changes made on a page pushed above it show
    // up on return. Type 1 keeps what it has.
    if (m_model->detailViewType == 0) loadCollectionItemsData();
  }
  showAdView(this, view(), adHostFrame(), this, this);
}

void ZQListenCollectionDetailVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  if (Device::systemVersionAtLeast(QStringLiteral("7.0"))) ui::StatusBar::setHidden(false);
}

void ZQListenCollectionDetailVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  // The banner is destroyed once the page is off screen, and viewWillAppear() asks for it again,
  // so a covered page keeps none.
  destoryAdsView(this);
}

// A strip 50 high along the bottom edge: in a view 667 high it starts at 617. adViewReceiveAd()
// later replaces this frame using the banner's real height.
QRectF ZQListenCollectionDetailVC::adHostFrame() const {
  const QRectF b = const_cast<ZQListenCollectionDetailVC*>(this)->view()->bounds();
  return QRectF(0, b.height() - 50, b.width(), 50);
}

void ZQListenCollectionDetailVC::createSubviews() {
  view()->addSubview(contentTV());
  // Keeps the list's full frame as it was before a banner or the editing bar took height from it.
  // Both editing bar animations start from this value, so repeated editing does not shrink the
  // list step by step.
  m_originalTableViewFrame = m_table->frame();

  const double w = screenWidth();
  m_refreshControl =
      new ZQListenCollectionRefreshView(QRectF(w - 56, kIndicatorHideY, kIndicatorWidth, kIndicatorHeight));
  view()->addSubview(m_refreshControl);

  QPointer<ZQListenCollectionDetailVC> self(this);
  // One closure serves both back buttons. It checks the page and its navigation controller at the
  // time of the tap, as either may be gone by then.
  const auto pop = [self](ui::Control*) {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  };
  m_backButton = backButtonWithFrame(QRectF(14, m_statusBarHeight + 10, 42, 32));
  m_backButton->setBackgroundColor(style::kBlack);
  m_backButton->setAlpha(kBackAlpha);
  m_backButton->layer().setCornerRadius(4);
  m_backButton->addTarget(this, ui::TouchUpInside, pop);
  view()->addSubview(m_backButton);

  m_navBar = makeCustomBar(this);
  m_navBar->setFrame(QRectF(0, 0, w, m_statusBarHeight + m_naviBarHeight));
  auto* title = new ui::Label;
  title->setText(kTitle);
  title->setTextColor(style::kWhite);
  title->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setBackgroundColor(style::kClear);
  title->setFrame(QRectF(60, m_statusBarHeight, w - 120, m_naviBarHeight));
  m_navBar->addSubview(title);
  auto* barBack = backButtonWithFrame(QRectF(-6, m_statusBarHeight, 60, m_naviBarHeight));
  barBack->addTarget(this, ui::TouchUpInside, pop);
  m_navBar->addSubview(barBack);
  // The page opens with only the floating back button over the head. The scroll handlers bring the
  // title bar in later.
  m_navBar->setHidden(true);
  view()->addSubview(m_navBar);
}

// ---- views ----

ui::TableView* ZQListenCollectionDetailVC::contentTV() {
  if (m_table) return m_table;
  const double top = m_statusBarHeight + m_naviBarHeight;
  const QRectF b = view()->bounds();
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, top, b.width(), b.height() - top));
  m_table->setShowsVerticalScrollIndicator(false);
  // The table starts below the height of the title bar, and with clipping off its content may
  // still be drawn above that edge.
  m_table->setClipsToBounds(false);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setBackgroundColor(view()->backgroundColor());
  m_table->registerCellClass(kItemCellId, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQListenCollectionDetailCell(ui::TableViewCell::Style::Default, id);
    QRectF f = cell->frame();
    f.setWidth(screenWidth());
    cell->setFrame(f);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    cell->contentView()->setBackgroundColor(style::kWhite);
    return cell;
  });
  m_table->registerCellClass(kSpacerCellId, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(style::kPageBackground);
    cell->contentView()->setBackgroundColor(style::kPageBackground);
    return cell;
  });
  QPointer<ZQListenCollectionDetailVC> self(this);
  m_table->registerHeaderFooterClass(kActionBarId, [self](const QString& id) -> ui::TableViewHeaderFooterView* {
    if (!self) return new ui::TableViewHeaderFooterView(id);
    // Hands back the one holder that was already made. The action bar is a single view that
    // carries the collected mark, so a second holder would pull it out of the first one.
    if (self->m_actionBarHolder) return self->m_actionBarHolder;
    auto* holder = new ui::TableViewHeaderFooterView(id);
    holder->setFrame(QRectF(0, 0, screenWidth(), kActionBarHeight));
    ZQListenCollectionDetailActionBar* bar = self->actionBar();
    // actionBar() creates the bar with a y of kHeadHeight. Inside the holder it has to start at 0,
    // so the frame is set again here.
    bar->setFrame(QRectF(0, 0, screenWidth(), kActionBarHeight));
    holder->addSubview(bar);
    self->m_actionBarHolder = holder;
    return holder;
  });
  // Building the head here also sets up its edit button, so the record and detailViewType must be
  // in place before the table is first requested.
  m_table->setTableHeaderView(detailHead());
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  m_table->setContentSize(QSizeF(b.width(), b.height() + 213));
  return m_table;
}

ZQListenCollectionDetailHeadView* ZQListenCollectionDetailVC::detailHead() {
  if (m_head) return m_head;
  m_head = new ZQListenCollectionDetailHeadView(m_model->curListenCollection);
  QPointer<ZQListenCollectionDetailVC> self(this);
  m_head->setTapAction([self] {
    if (self) self->authorTapped();
  });
  // Has to come after m_head is assigned, because refreshEditFolderNameBtn() returns at once while
  // m_head is null.
  refreshEditFolderNameBtn();
  m_head->setBackgroundColor(style::kClear);
  return m_head;
}

ZQListenCollectionDetailActionBar* ZQListenCollectionDetailVC::actionBar() {
  if (m_actionBar) return m_actionBar;
  m_actionBar = new ZQListenCollectionDetailActionBar(QRectF(0, kHeadHeight, screenWidth(), kActionBarHeight),
                                                      m_model->detailViewType == 0 ? 0 : 1, this);
  // Without a record there is nothing to look up, so the mark keeps the bar's own starting state.
  if (m_model->curListenCollection) {
    m_actionBar->setCollectedMark(ZQListenCollectionManager::isCollectedListenCollection(*m_model->curListenCollection));
  }
  QPointer<ZQListenCollectionDetailVC> self(this);
  m_actionBar->setListenCollectionAction([self](qint64 tag) {
    if (self) self->listenCollectionAction(tag);
  });
  return m_actionBar;
}

ZQLoadingWaitingView* ZQListenCollectionDetailVC::loadingView() {
  if (m_loadingView) return m_loadingView;
  const QRectF b = view()->bounds();
  const double h = b.height() - (kHeadHeight + kActionBarHeight + 150);
  m_loadingView = new ZQLoadingWaitingView(QRectF(0, 0, b.width(), h));
  m_loadingView->setBackgroundColor(style::kClear);
  // A centre of h / 2 + 50 puts the top edge at 50 whatever the height: h = 300 gives a centre of
  // 200 and a span from 50 to 350.
  m_loadingView->setCenter(QPointF(b.width() / 2, h / 2 + 50));
  return m_loadingView;
}

// The only state view here that gets a reload button. Pressing it goes through
// loadCollectionItemsData(), the same path the notifications use.
ZQErrorView* ZQListenCollectionDetailVC::errorView() {
  if (m_errorView) return m_errorView;
  m_errorView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, screenWidth(), 150));
  QPointer<ZQListenCollectionDetailVC> self(this);
  m_errorView->setReloadBtnTitle(QStringLiteral("重新加载"), [self] {
    if (self) self->loadCollectionItemsData();
  });
  m_errorView->reloadButton()->setHidden(false);
  m_errorView->setCenter(QPointF(view()->bounds().width() / 2, 100));
  return m_errorView;
}

ZQErrorView* ZQListenCollectionDetailVC::emptyView() {
  if (m_emptyView) return m_emptyView;
  m_emptyView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("听单内还没有书籍和节目"));
  m_emptyView->setCenter(QPointF(view()->bounds().width() / 2, 100));
  return m_emptyView;
}

ZQErrorView* ZQListenCollectionDetailVC::notExistView() {
  if (m_notExistView) return m_notExistView;
  m_notExistView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("听单不存在或已被删除"));
  m_notExistView->setCenter(QPointF(view()->bounds().width() / 2, 100));
  return m_notExistView;
}

void ZQListenCollectionDetailVC::reloadList() {
  if (m_table) m_table->reloadData();
}

// Carries out the model's orders for the load-more footer. Attach has to come first, since the
// other orders find no footer before it and are ignored.
void ZQListenCollectionDetailVC::applyFooter(Model::Footer action) {
  if (!m_table) return;
  if (action == Model::Footer::Attach) {
    // The model may ask for Attach again with later loads. The flag keeps the table from being
    // given a second footer.
    if (!m_footerAttached) {
      QPointer<ZQListenCollectionDetailVC> self(this);
      zq_addGifFooterWithRefreshingBlock(m_table, [self] {
        if (self) self->m_model->loadMore();
      });
      m_footerAttached = true;
    }
    return;
  }
  ZQRefreshFooter* tail = footer(m_table);
  if (!tail) return;
  switch (action) {
    case Model::Footer::ShowMore:
      tail->setHidden(false);
      // Clears the no-more-data mark as well as showing the footer, so a list that reached its end
      // before can ask for further pages.
      tail->resetNoMoreData();
      break;
    case Model::Footer::Hide: tail->setHidden(true); break;
    case Model::Footer::StopRefreshing: tail->endRefreshing(); break;
    // Attach has already returned above. The case is here so that the switch names each value.
    case Model::Footer::Attach: break;
  }
}

// ---- the list ----

int ZQListenCollectionDetailVC::numberOfRowsInSection(ui::TableView*, int) {
  // The extra row is the spacer, so 3 items make 4 rows. Deleting rows relies on this count
  // following the model's items.
  if (m_model->viewShowType.get() == Model::ShowItems) return int(m_model->collectionItems.size()) + 1;
  return 1;
}

double ZQListenCollectionDetailVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  // In the other states one tall row fills the page, 552 high on a screen of 667, which leaves
  // room for the state view inside it.
  if (m_model->viewShowType.get() != Model::ShowItems) return screenHeight() - 115;
  return indexPath.row == 0 ? kSpacerHeight : ZQListenCollectionDetailCell::kRowHeight;
}

double ZQListenCollectionDetailVC::heightForHeaderInSection(ui::TableView*, int) {
  return m_model->hasActionBar() ? kActionBarHeight : 0;
}

ui::View* ZQListenCollectionDetailVC::viewForHeaderInSection(ui::TableView* table, int) {
  // Uses the same test as heightForHeaderInSection(), so a header with no height never comes with
  // a view, and the reverse.
  if (!m_model->hasActionBar()) return nullptr;
  return table->dequeueReusableHeaderFooterView(kActionBarId);
}

ui::TableViewCell* ZQListenCollectionDetailVC::cellForRowAtIndexPath(ui::TableView* table,
                                                                      const ui::IndexPath& indexPath) {
  const int state = m_model->viewShowType.get();
  if (state != Model::ShowItems) {
    // Made anew each time: the state view moves into it.
    auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, QString());
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(view()->backgroundColor());
    cell->contentView()->setBackgroundColor(view()->backgroundColor());
    if (state == Model::ShowLoading) {
      loadingView()->setHidden(false);
      cell->contentView()->addSubview(loadingView());
    } else {
      if (m_loadingView) m_loadingView->setHidden(true);
      ZQErrorView* shown = state == Model::ShowFailed  ? errorView()
                           : state == Model::ShowEmpty ? emptyView()
                           : state == Model::ShowNotFound ? notExistView()
                                                          : nullptr;
      // A state that matches none of the three views leaves shown null, and the row stays blank.
      if (shown) {
        shown->setHidden(false);
        cell->contentView()->addSubview(shown);
      }
    }
    return cell;
  }
  if (indexPath.row == 0) return table->dequeueReusableCell(kSpacerCellId, indexPath);
  auto* cell = table->dequeueReusableCell<ZQListenCollectionDetailCell>(kItemCellId, indexPath);
  if (!cell) return nullptr;
  const int index = indexPath.row - 1;
  // value() gives a null item for an index outside the list instead of failing, so a row requested
  // while the items are changing does not read past the end.
  cell->setCellDataWithCollection(m_model->collectionItems.value(index));
  const bool last = index == m_model->collectionItems.size() - 1;
  // Cells are reused, so each branch sets the frames, the selected mark and the bottom line in
  // full. Skipping one of them would let a cell carry over its look from the other mode.
  if (m_model->isForEditing) {
    cell->retSetFramesForEditing();
    // A missing flag reads as 0, which means not selected.
    cell->setSelectedState(m_model->flagArray.value(index).toInt() != 0);
    // The last item gets a longer bottom line than the others: its left margin is 34 instead of
    // 120 while editing, and 0 instead of 85 otherwise.
    cell->resetBottomLineWithLeftMargin(last ? 34 : 120);
  } else {
    cell->retSetFramesForNormal();
    cell->setSelectedState(false);
    cell->resetBottomLineWithLeftMargin(last ? 0 : 85);
  }
  if (m_model->detailViewType == 1) cell->hideUpdateImage();
  return cell;
}

std::optional<ui::IndexPath> ZQListenCollectionDetailVC::willSelectRowAtIndexPath(ui::TableView*,
                                                                                  const ui::IndexPath& p) {
  // Returning no path refuses the selection, so neither the spacer nor a state row reacts to a
  // tap.
  if (m_model->viewShowType.get() != Model::ShowItems || p.row == 0) return std::nullopt;
  return p;
}

void ZQListenCollectionDetailVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  if (m_model->viewShowType.get() != Model::ShowItems || indexPath.row == 0) return;
  const int index = indexPath.row - 1;
  if (m_model->isForEditing) {
    const auto selected = m_model->toggleFlag(index);
    // An empty result means the model toggled nothing for this index, so the cell and the bar stay
    // as they are.
    if (!selected) return;
    // Only the tapped cell is updated, without a reload. The cast also covers a row that currently
    // has no cell, because cellForRowAtIndexPath() reads the flag when the row is shown again.
    if (auto* cell = qobject_cast<ZQListenCollectionDetailCell*>(table->cellForRowAtIndexPath(indexPath))) {
      cell->setSelectedState(*selected);
    }
    // The bar's actions are open only while at least one item is selected.
    if (m_editingBar) m_editingBar->setTouchEnable(!m_model->getSelectedItems().isEmpty());
    return;
  }
  const auto item = m_model->collectionItems.value(index);
  if (!item || !navigationController()) return;
  if (item->entityType == ZQPlayerEntityBook) {
    auto entity = transformToEntityWithCollection(item);
    auto book = std::dynamic_pointer_cast<ZQBook>(entity);
    if (!book) return;
    book->updateState = item->updateState;
    // The conversion may yield a full ZQBookDetail or just a ZQBook. The detail is passed on when
    // there is one, otherwise the page starts from the plain book.
    auto detail = std::dynamic_pointer_cast<ZQBookDetail>(entity);
    auto* page = detail ? new ZQBBookDetailVC(detail) : new ZQBBookDetailVC(book);
    page->setHidesBottomBarWhenPushed(true);
    // For a book with a pending update state, the notification carries its id and goes out before
    // the page is pushed, so observers hear of it as the book is opened.
    if (item->updateState != 0) {
      NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr,
                                               QVariantMap{{QStringLiteral("UserInfoFirstItemKey"), book->bId}});
    }
    navigationController()->pushViewController(page, true);
  } else if (item->entityType == ZQPlayerEntityProgramme) {
    auto programme = std::dynamic_pointer_cast<ZQProgramme>(transformToEntityWithCollection(item));
    if (!programme) return;
    auto* page = new ZQLProgrammeDetailVC(programme);
    page->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(page, true);
  }
}

// ---- scrolling chrome and the pull ----

void ZQListenCollectionDetailVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (scrollView != m_table) return;
  const double y = scrollView->contentOffset().y();
  const double w = screenWidth();
  if (y < -30) {
    ui::Animator::animate(0.1, [this, w] {
      m_refreshControl->setFrame(QRectF(w - 56, m_statusBarHeight + 10, kIndicatorWidth, kIndicatorHeight));
    });
  } else if (y >= -20 && !m_model->isLoading) {
    ui::Animator::animate(0.3, [this, w] {
      m_refreshControl->setFrame(QRectF(w - 56, kIndicatorHideY, kIndicatorWidth, kIndicatorHeight));
    });
    m_refreshControl->rotateStop();
  }
  m_navBar->setHidden(false);
  // At y = 0 the formula gives 0.7, and at a tenth of the head height 0.63. Pulling down makes y
  // negative and the result larger than 0.7, so min() caps it.
  m_backButton->setAlpha(std::min(kBackAlpha, (kHeadHeight - y) / kHeadHeight * kBackAlpha));
  if (y < 10) {
    m_backButton->setHidden(false);
    m_navBar->setAlpha(0);
  } else {
    m_backButton->setHidden(true);
    m_navBar->setAlpha(1);
  }
  if (m_head) m_head->headImageViewMac(scrollView);
}

void ZQListenCollectionDetailVC::scrollViewWillBeginDragging(ui::ScrollView* scrollView) {
  if (scrollView != m_table) return;
  const double h = screenHeight();
  // Gives a short list enough content height to scroll. On a screen 667 high, content of 600 is
  // below the limit of 821 and is set to 782, or to 762 before 7.0.
  if (scrollView->contentSize().height() < h + 154) {
    const double raised = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? h + 115 : h + 95;
    scrollView->setContentSize(QSizeF(scrollView->contentSize().width(), raised));
  }
}

void ZQListenCollectionDetailVC::scrollViewDidEndDragging(ui::ScrollView* scrollView, bool decelerate) {
  if (scrollView != m_table) return;
  // A pull counts only if the finger left the list moving, the offset is beyond the threshold,
  // which lies in the negative range, and no load is running. The last test keeps a second pull
  // from starting another load.
  if (!decelerate || scrollView->contentOffset().y() >= Model::kPullThreshold || m_model->isLoading) return;
  // The spin starts before the model is asked, so that a stop reported straight away through
  // onRefreshStopped comes after the start and is not undone by it.
  m_refreshControl->rotateStart();
  m_model->pullToRefresh();
}

void ZQListenCollectionDetailVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  if (scrollView != m_table) return;
  // Settles which of the two back controls remains once the list is at rest: the title bar from an
  // offset of 87 on, the floating button below that.
  const bool titleBar = scrollView->contentOffset().y() >= kTitleBarSwitchOffset;
  ui::Animator::animate(0.3, [this, titleBar] {
    m_navBar->setHidden(!titleBar);
    m_backButton->setHidden(titleBar);
  });
}

// Reached through the model's onRefreshStopped. Stops the spin and slides the indicator out above
// the page.
void ZQListenCollectionDetailVC::restIndicator() {
  m_refreshControl->rotateStop();
  const double w = screenWidth();
  ui::Animator::animate(0.2, [this, w] {
    m_refreshControl->setFrame(QRectF(w - 56, kIndicatorRestY, kIndicatorWidth, kIndicatorHeight));
  });
}

// ---- banner ----

void ZQListenCollectionDetailVC::adViewReceiveAd(ui::View* ad) {
  if (!ad) return;
  const QRectF b = view()->bounds();
  const double h = ad->frame().height();
  ad->setHidden(false);
  ad->setFrame(QRectF(0, b.height() - h, b.width(), h));
  QRectF f = contentTV()->frame();
  // The list gives up exactly the banner's height: 667 - 20 - 44 - 50 leaves 553. Calling
  // contentTV() just before makes sure that m_table exists.
  f.setHeight(b.height() - m_statusBarHeight - m_naviBarHeight - h);
  m_table->setFrame(f);
}

void ZQListenCollectionDetailVC::adViewRequestFail(ui::View*) {
  // Allows kMaxAdRetries retries in a row. With a limit of 3, the first three failures each create
  // a new banner, and the fourth sets the counter back to 0 and gives up.
  if (m_adFailCount > kMaxAdRetries - 1) {
    m_adFailCount = 0;
    return;
  }
  ++m_adFailCount;
  if (auto* banner = createAdView(this, view(), adHostFrame(), this, this)) banner->showAd();
}

void ZQListenCollectionDetailVC::adViewNeedHide(ui::View*) {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // The request is honoured only for a VIP member. For other users, or with nobody active, the
  // banner and the list's height stay unchanged.
  if (!user || !user->isVipMember()) return;
  destoryAdsView(this);
  QRectF f = contentTV()->frame();
  f.setHeight(view()->bounds().height() - m_statusBarHeight - m_naviBarHeight);
  m_table->setFrame(f);
}

// ---- actions ----

void ZQListenCollectionDetailVC::listenCollectionAction(qint64 tag) {
  const auto record = m_model->curListenCollection;
  if (!record) return;
  const bool collected = ZQListenCollectionManager::isCollectedListenCollection(*record);
  const int state = m_model->viewShowType.get();
  const bool anonymous = m_model->curUserId == kAnonymousUserId;
  switch (tag) {
    case ZQListenCollectionDetailActionBar::EditTag:
      if (state == Model::ShowNotFound) return;
      if (state == Model::ShowEmpty) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可编辑内容"));
        return;
      }
      // A second tap while editing is ignored, so the bar is not raised again.
      if (m_model->isForEditing) return;
      showEditingBar();
      setTableViewEdit();
      return;
    // The checks run in a fixed order: network, then login, then whether the 听单 exists. An offline
    // anonymous user therefore sees the network tip and not the login page.
    case ZQListenCollectionDetailActionBar::CollectTag: {
      if (!ZQNetManager::networkIsAvailable()) {
        ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
        return;
      }
      if (anonymous) {
        checkloginWithVC(this, [](bool) {});
        return;
      }
      if (state == Model::ShowNotFound) return;
      QPointer<ZQListenCollectionDetailVC> self(this);
      ZQListenCollectionManager::collectOneListenCollecion(
          record, !collected,
          [self, collected] {
            // collected is the value from before the request, so the tip, the mark and the count
            // all describe its opposite. The tip, the user's count and the notification do not
            // depend on the page, only the mark does, and so it alone checks that the page still
            // exists.
            ZQTranslucenceView::showTipsWithTitle(collected ? QStringLiteral("已取消收藏听单")
                                                            : QStringLiteral("已收藏听单"));
            if (self && self->m_actionBar) self->m_actionBar->setCollectedMark(!collected);
            if (auto user = ZQUserManager::shareUserManager().activeUser()) {
              // Saturating addition keeps the count at the limit of its type instead of wrapping
              // round. The new value is then stored in the database.
              user->collectionCount = saturatedAdd(user->collectionCount, collected ? -1 : 1);
              ZQDBManager::shareDBManager().updateMineRelativeCount(*user);
            }
            NotificationCenter::defaultCenter().post(QString::fromLatin1(kCollectionItemsChangedNotification));
          },
          [](const ZQErrorPtr& error) { ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString()); });
      return;
    }
    case ZQListenCollectionDetailActionBar::ShareTag:
      if (state == Model::ShowNotFound) return;
      if (state == Model::ShowEmpty) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可分享内容"));
        return;
      }
      // A page opened by id may still be waiting for its details, and there is nothing to share
      // until they arrive.
      if (m_model->detailViewType == 1 && !m_model->passDetail) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("听单数据为空，无法分享！"));
        return;
      }
      // The view to pop from is set before sharing starts, as the share call itself receives only
      // the detail.
      ZQShareManager::defaultShareManeger().setPopFromView(m_actionBar);
      ZQShareManager::defaultShareManeger().shareWithListenerCollectionDetail(m_model->passDetail);
      return;
    default:
      // Comment, and any tag the bar does not know.
      if (state == Model::ShowEmpty) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可评论内容"));
        return;
      }
      // With a folderId of 0 there is no id to attach comments to. An anonymous user is sent to
      // log in, and a logged-in one is told to go back, refresh the list of 听单 and try again.
      if (record->folderId == 0) {
        if (anonymous) {
          checkloginWithVC(this, [](bool) {});
        } else {
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("网络异常，请返回后下拉刷新听单列表重试"));
        }
        return;
      }
      if (state == Model::ShowNotFound) return;
      if (m_model->detailViewType == 1 && !m_model->passDetail) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("听单数据为空，无法评论！"));
        return;
      }
      if (!navigationController()) return;
      auto* page = new ZQListenCollectionCommentVC;
      page->setCurListenCollectionDetail(m_model->passDetail);
      navigationController()->pushViewController(page, true);
      return;
  }
}

void ZQListenCollectionDetailVC::authorTapped() {
  const auto record = m_model->curListenCollection;
  if (!record || !navigationController()) return;
  auto announcer = std::make_shared<ZQAnnouncer>();
  announcer->aId = record->authorId;
  // The author's id comes from the record, but name and cover are known only once the details have
  // loaded. Before that the personal page opens with the id alone.
  if (m_model->passDetail) {
    announcer->nickName = m_model->passDetail->authorName;
    announcer->cover = m_model->passDetail->authorCover;
  }
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(announcer);
  navigationController()->pushViewController(centre, true);
}

void ZQListenCollectionDetailVC::refreshEditFolderNameBtn() {
  if (!m_head) return;
  const auto record = m_model->curListenCollection;
  // Renaming is offered only on a type 0 page with a record whose backFolderType is not 1. The
  // method runs when the head is built and again with each set of details, so it has to be able to
  // hide the button as well as show it.
  if (m_model->detailViewType != 0 || !record || record->backFolderType == 1) {
    m_head->editBtn()->setHidden(true);
    return;
  }
  m_head->editBtn()->setHidden(false);
  m_head->updateFolderName(record->collectionName);
  QPointer<ZQListenCollectionDetailVC> self(this);
  QPointer<ZQListenCollectionDetailHeadView> head(m_head);
  m_head->setEditAction([self, head] {
    if (!self || !self->m_model->curListenCollection || !self->navigationController()) return;
    auto* rename = new ZQCreateListenCollectionVC(self->m_model->curListenCollection);
    rename->setCreateResult([self, head](const std::shared_ptr<ZQListenCollection>& renamed) {
      if (!self || !renamed || !self->m_model->curListenCollection) return;
      // The shared record is changed in place, so other holders of the same pointer see the new
      // name too. The head is updated separately, and only if it still exists.
      self->m_model->curListenCollection->collectionName = renamed->collectionName;
      if (head) head->updateFolderName(renamed->collectionName);
      self->reloadList();
    });
    self->navigationController()->pushViewController(rename, true);
  });
}

// ---- editing ----

void ZQListenCollectionDetailVC::showEditingBar() {
  if (!m_editingBar) {
    // Created just below the screen, so the animation has somewhere to slide it up from.
    m_editingBar = new ZQListenCollectionDetailEditingBar(QRectF(0, screenHeight(), screenWidth(), kEditingBarHeight));
    m_editingBar->setBackgroundColor(style::kEditingBar);
    QPointer<ZQListenCollectionDetailVC> self(this);
    m_editingBar->setEditBlk([self](qint64 tag) {
      if (self) self->editingBarAction(tag);
    });
  }
  view()->addSubview(m_editingBar);
  // Before 7.0 the bar is placed 20 higher. For example, a bar 50 high on a screen of 667 ends up
  // at y = 617 from 7.0 on and at 597 before.
  const double below7 = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 0 : 20;
  const double targetY = screenHeight() - kEditingBarHeight - below7;
  QRectF listFrame = m_originalTableViewFrame;
  listFrame.setHeight(listFrame.height() - kEditingBarHeight);
  QPointer<ZQListenCollectionDetailEditingBar> bar(m_editingBar);
  ui::Animator::animate(0.3, [this, bar, targetY, listFrame] {
    if (bar) bar->setFrame(QRectF(0, targetY, screenWidth(), kEditingBarHeight));
    m_table->setFrame(listFrame);
  });
}

void ZQListenCollectionDetailVC::dismissEditingBar() {
  QPointer<ZQListenCollectionDetailEditingBar> bar(m_editingBar);
  // The member is cleared before the animation starts, so an edit begun during those 0.3 seconds
  // makes a new bar. The old one is reached only through the local pointer and deleted when the
  // slide ends.
  m_editingBar = nullptr;
  const QRectF original = m_originalTableViewFrame;
  ui::Animator::animate(
      0.3,
      [this, bar, original] {
        if (bar) bar->setFrame(QRectF(0, screenHeight(), screenWidth(), kEditingBarHeight));
        m_table->setFrame(original);
      },
      [bar](bool) {
        if (!bar) return;
        bar->removeFromSuperview();
        bar->deleteLater();
      });
}

// Switches the visible cells with an animation. Rows that are off screen need no work here,
// because cellForRowAtIndexPath() reads isForEditing when they come into view.
void ZQListenCollectionDetailVC::setTableViewEdit() {
  if (m_model->viewShowType.get() != Model::ShowItems) return;
  m_model->isForEditing = true;
  for (ui::TableViewCell* c : m_table->visibleCells()) {
    if (auto* cell = qobject_cast<ZQListenCollectionDetailCell*>(c)) {
      ui::Animator::animate(0.3, [cell] { cell->retSetFramesForEditing(); });
    }
  }
}

void ZQListenCollectionDetailVC::setTableViewNormal() {
  if (m_model->viewShowType.get() != Model::ShowItems) return;
  m_model->isForEditing = false;
  for (ui::TableViewCell* c : m_table->visibleCells()) {
    if (auto* cell = qobject_cast<ZQListenCollectionDetailCell*>(c)) {
      ui::Animator::animate(0.3, [cell] { cell->retSetFramesForNormal(); });
      // The mark is cleared at once and outside the animation, so no cell shows a selection after
      // editing ends.
      cell->setSelectedState(false);
    }
  }
}

void ZQListenCollectionDetailVC::editingBarAction(qint64 tag) {
  if (tag == ZQListenCollectionDetailEditingBar::DeleteTag) {
    QPointer<ZQListenCollectionDetailVC> self(this);
    auto* alert = new ZQAlertView(QStringLiteral("删除确认"), QStringLiteral("确定要把书籍从听单内删除？"),
                                  {QStringLiteral("取消"), QStringLiteral("确定")}, [self](qint64 index) {
                                    // The index follows the order of the button titles: 0 is 取消
                                    // and 1 is 确定, so only the second one deletes.
                                    if (self && index == 1) self->deleteSelectedItems();
                                  });
    auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    overlay->showView(alert, 0);
    return;
  }
  if (tag == ZQListenCollectionDetailEditingBar::MoveTag) {
    chooseMoveTarget();
    return;
  }
  // Every tag other than delete and move ends the editing. The bar goes first, then the cells
  // return to their normal layout, and the model sets its flags up again.
  dismissEditingBar();
  setTableViewNormal();
  m_model->setupFlagsArray();
}

void ZQListenCollectionDetailVC::deleteSelectedItems() {
  const auto record = m_model->curListenCollection;
  if (!record) return;
  // The model drops the items first and reports their former indexes. The table asks for its row
  // count when rows are deleted, so the model has to be up to date by then.
  const QList<int> removed = m_model->removeSelection();
  if (removed.isEmpty()) return;
  QList<ui::IndexPath> rows;
  // Adds 1 for the spacer: removed indexes 0 and 2 become rows 1 and 3.
  for (int i : removed) rows.append(ui::IndexPath(0, i + 1));
  m_table->deleteRows(rows, ui::TableViewRowAnimation::Automatic);
  if (m_editingBar) m_editingBar->setTouchEnable(false);
  const qint64 k = removed.size();
  ZQListenCollectionManager::batchDeleteCollection(m_model->editingSelectedItems);
  ZQListenCollectionManager::updateListenCollectionModifyDateWithId(record->folderId);
  // The new count is computed from the old itemsCount, which is not changed until further down.
  // This way k is taken off once in each place. A count of 5 less 2 gives 3, and a count smaller
  // than k stops at 0.
  ZQListenCollectionManager::changeListenCollection(*record, std::max<qint64>(0, saturatedSub(record->itemsCount, k)));
  ZQListenCollectionManager::updateListenCollectionCoverWithId(record->folderId);
  // The cover is read back only after the items are deleted and the stored cover is updated, so
  // the record does not keep a picture that belonged to a removed item.
  record->collectionCover = ZQListenCollectionManager::getListenCollectionCoverWithId(record->folderId);
  record->updateTime = nowSeconds();
  record->itemsCount = std::max<qint64>(0, saturatedSub(record->itemsCount, k));
  if (m_model->flagArray.isEmpty()) {
    // An emptied page leaves the editing mode, so the rows that come back later show no marks.
    dismissEditingBar();
    // Set directly because setTableViewNormal() does nothing in any state other than ShowItems.
    m_model->isForEditing = false;
  }
  postItemsChangedNextTurn([] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("书籍已从听单内删除")); });
}

void ZQListenCollectionDetailVC::chooseMoveTarget() {
  const auto record = m_model->curListenCollection;
  if (!record) return;
  QPointer<ZQListenCollectionDetailVC> self(this);
  ZQListenCollectionManager::getListenCollectionsFromLocalWithType(1, [self, record](
                                                                          const ZQList<ZQListenCollection>& own) {
    if (!self) return;
    ZQList<ZQListenCollection> kept;
    // The current 听单 is left out, since moving items into it would change nothing. If its folderId
    // is 0, no existing target is offered and only a new one can be created.
    if (record->folderId != 0) {
      for (const auto& c : own) {
        if (c && c->folderId != record->folderId) kept.append(c);
      }
    }
    auto* sheet = new ZQChooseListenCollectionView(kept);
    QPointer<ZQChooseListenCollectionView> guard(sheet);
    sheet->setSeletedBlk([self, kept](quint64 index) {
      if (!self) return;
      // Index 0 stands for creating a new 听单, and the existing ones follow from 1. With two
      // entries, index 2 picks kept.at(1), and index 3 is ignored.
      if (index >= 1) {
        if (index <= quint64(kept.size())) self->moveSelectedItemsTo(kept.at(qsizetype(index) - 1));
        return;
      }
      if (self->m_model->curUserId == kAnonymousUserId) {
        checkloginWithVC(self, [](bool) {});
        return;
      }
      if (!self->navigationController()) return;
      auto* create = new ZQCreateListenCollectionVC;
      create->setCreateResult([self](const std::shared_ptr<ZQListenCollection>& created) {
        if (!self || !created) return;
        // A new target starts from a count of 0, so moveSelectedItemsTo() stores exactly the
        // number of moved items and refreshes its cover.
        created->itemsCount = 0;
        self->moveSelectedItemsTo(created);
      });
      self->navigationController()->pushViewController(create, true);
    });
    // The sheet is held by a guarded pointer, since it may already be gone when this callback
    // runs.
    ZQTranslucenceView::showCustomView(sheet, true, 1, [guard](ZQTranslucenceView*, ui::View*) {
      if (guard) guard->dismiss();
    });
  });
}

// Moves the selected items and returns true once that is done. Every refusal comes before
// removeSelection(), so a failed attempt leaves the list and the selection untouched.
bool ZQListenCollectionDetailVC::moveSelectedItemsTo(const std::shared_ptr<ZQListenCollection>& target) {
  const auto record = m_model->curListenCollection;
  if (!record || !target) return false;
  const qint64 n = ZQListenCollectionManager::getAllItemsCountFromLocalInListenCollection(*target);
  const qint64 k = m_model->getSelectedItems().size();
  if (k == 0) return false;
  // The count comes from local storage and not from the target's record. With the limit of 100
  // named in the tip, 98 items plus 2 are accepted, while 98 plus 3 are refused.
  if (n + k > kMaxItems) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("目标听单书籍数将超出100本，请修改后重试"));
    return false;
  }
  const QList<int> removed = m_model->removeSelection();
  QList<ui::IndexPath> rows;
  for (int i : removed) rows.append(ui::IndexPath(0, i + 1));
  if (m_table) m_table->deleteRows(rows, ui::TableViewRowAnimation::Automatic);
  if (m_editingBar) m_editingBar->setTouchEnable(false);
  // Both folder ids are passed, so the stored items are taken out of this 听单 and put into the
  // target. The covers are updated afterwards, as they depend on which items each one holds.
  ZQListenCollectionManager::batchMoveCollection(m_model->editingSelectedItems, record->folderId, target->folderId);
  ZQListenCollectionManager::changeListenCollection(*record, std::max<qint64>(0, saturatedSub(record->itemsCount, k)));
  ZQListenCollectionManager::changeListenCollection(*target, saturatedAdd(target->itemsCount, k));
  ZQListenCollectionManager::updateListenCollectionCoverWithId(record->folderId);
  record->collectionCover = ZQListenCollectionManager::getListenCollectionCoverWithId(record->folderId);
  record->updateTime = nowSeconds();
  record->itemsCount = std::max<qint64>(0, saturatedSub(record->itemsCount, k));
  // A target whose record shows no items has no earlier item to take a cover from, so its cover is
  // worked out now. A target that already had items keeps the one it has.
  if (target->itemsCount == 0) ZQListenCollectionManager::updateListenCollectionCoverWithId(target->folderId);
  if (m_model->flagArray.isEmpty()) {
    dismissEditingBar();
    m_model->isForEditing = false;
  }
  // The reload is deferred as it is after a delete, but the tip below appears immediately.
  postItemsChangedNextTurn();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("书籍已移动至新的听单"));
  return true;
}

}  // namespace zq
