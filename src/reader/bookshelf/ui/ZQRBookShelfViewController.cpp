/*
 * Builds the bookshelf grid and its surrounding views in code, then keeps them in step with the
 * view model through observers. A pull, tap or button press runs a view model command or sets a
 * flag; the observers made in bindViewModel pick up the outcome and reload the grid, stop the
 * spinner or show a tip. Edit mode is one such flag: the controls set it, and its observer moves
 * the bars and clears the selection on leaving. The shelf type decides the item count, cell size,
 * refresh command and prompts, so it is written before anything that reads it runs. The grid is
 * built before the login, empty, error and loading views, which are placed inside it.
 */
#include "reader/bookshelf/ui/ZQRBookShelfViewController.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "reader/bookshelf/ZQRBoughtBookStoreHelper.h"
#include "reader/bookshelf/ui/ZQRDownloadButton.h"
#include "reader/bookshelf/ui/ZQREditView.h"
#include "reader/bookshelf/ui/ZQRLoginView.h"
#include "reader/bookshelf/ui/ZQRShelfArt.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/text/ZQRDownloadError.h"
#include "reader/ui/ZQReaderStyle.h"
#include "screen/ui/CheckNetwork.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq {

namespace {
const QString kZQRShelfNoNetworkTip = QStringLiteral("无可用网络，请检查您的网络!");
const QString kZQRShelfTipIcon = QStringLiteral("wifi_home");
constexpr double kZQRShelfLineSpacing = 15;
constexpr double kZQRShelfEditBarHeight = 54;
// Smaller than the bar's 54-point height, so with the bar raised by 50 its lowest 4 points stay
// below the view's bottom edge.
constexpr double kZQRShelfEditBarShown = 50;
constexpr double kZQRShelfEditNavHeight = 64;
constexpr double kZQRShelfEditButtonWidth = 65;
constexpr double kZQRShelfEditButtonHeight = 44;
constexpr double kZQRShelfAnimationSeconds = 0.3;
// Passed through showAlertWithTag and compared again in alertViewWithTag, so an answer given under
// another tag deletes nothing.
constexpr int kZQRShelfDeleteAlertTag = 1;

double zqrShelfScreenWidth() { return Device::profile().screenSize().width(); }
double zqrShelfScreenHeight() { return Device::profile().screenSize().height(); }
bool zqrShelfNoNetwork() { return ZQNetManager::getNetworkStatus() == 0; }
}  // namespace

// A null view model is replaced by a newly created one, so the methods below can use model()
// without testing it.
ZQRBookShelfViewController::ZQRBookShelfViewController(std::shared_ptr<ZQRBookShelfViewModel> viewModel, QObject* parent)
    : ZQRViewController(viewModel ? std::move(viewModel) : ZQRViewModel::create<ZQRBookShelfViewModel>(nullptr), parent) {
  // Done in the constructor, so it comes before viewDidLoad, where the views are built.
  registerShelfArt();
}

ZQRBookShelfViewController::~ZQRBookShelfViewController() {
  // The observers go first: their QPointer to this screen is not yet null while the destructor
  // body runs, so it would not hold them back during the teardown.
  m_refreshObservation.cancel();
  for (auto& o : m_observations) o.cancel();
  // The edit-mode bar lives on the window: it leaves with the screen.
  if (m_customEditBar) {
    m_customEditBar->removeFromSuperview();
    m_customEditBar->deleteLater();
  }
}

// ---- building ----------------------------------------------------------------------------

void ZQRBookShelfViewController::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  view()->setBackgroundColor(style::reader::kShelfBackground);
  setupCollectionView();
  setupBackGround();
  setupEditNavBar();
  setupAssistView();
}

// Built from the shelf type at the moment of the call, because the two views have cells of
// different heights. A layout made earlier does not follow a switch; the shelf type observer has
// to install a new one.
ui::CollectionViewFlowLayout ZQRBookShelfViewController::collectionViewFlowLayout() const {
  ui::CollectionViewFlowLayout layout;
  layout.minimumLineSpacing = kZQRShelfLineSpacing;
  layout.minimumInteritemSpacing = ZQRBookShelfCurrentCell::referenceInnerSpace() - 2;
  const bool bought = model() && model()->bookShelfType().get() == ZQRShelfTypeBought;
  layout.itemSize = QSizeF(ZQRBookShelfCurrentCell::referenceWidth(),
                           bought ? ZQRBookShelfCurrentCell::referenceHeightForBoughtBooks()
                                  : ZQRBookShelfCurrentCell::referenceHeightForAllBooks());
  // A screen 375 points wide still gets the 13-point margin; one of 414 points gets 17.
  const double side = zqrShelfScreenWidth() <= 375 ? 13 : 17;
  layout.sectionInset = ui::EdgeInsets{0, side, 10, side};
  layout.headerReferenceSize = QSizeF(zqrShelfScreenWidth(), ZQRBookShelfHistoryHeader::referenceHight());
  // A grid: the last row's books stand in the columns of the rows above, a single book in
  // the first, not spread to the edges or centred.
  layout.shortLinesKeepColumns = true;
  return layout;
}

void ZQRBookShelfViewController::setupCollectionView() {
  m_collectionView = new ui::CollectionView(collectionViewFlowLayout());
  m_collectionView->setDelegate(this, this);
  m_collectionView->setDataSource(this, this);
  m_collectionView->setAlwaysBounceVertical(true);
  m_collectionView->registerCellClass<ZQRBookShelfCurrentCell>(ZQRBookShelfCurrentCell::cellIdentifier());
  m_collectionView->registerSupplementaryClass(
      QString::fromLatin1(ui::kCollectionElementKindSectionHeader), ZQRBookShelfHistoryHeader::cellIdentifier(),
      [](const QString& id) -> ui::CollectionReusableView* { return new ZQRBookShelfHistoryHeader(id); });
  m_collectionView->setBackgroundColor(style::kClear);
  m_collectionView->setTranslatesAutoresizingMaskIntoConstraints(false);
  view()->addSubview(m_collectionView);
  ui::LayoutConstraint::activate({
      m_collectionView->leftAnchor().constraintEqualTo(view()->leftAnchor()),
      m_collectionView->rightAnchor().constraintEqualTo(view()->rightAnchor()),
      m_collectionView->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
      m_collectionView->topAnchor().constraintEqualTo(view()->topAnchor(), kCollectionTop),
  });
}

// Adds the pull-down background and ties its refreshing state to a command. The starting height is
// kept in m_backgroundHeight, from which scrollViewDidScroll works out the stretched or shrunken
// height.
void ZQRBookShelfViewController::setupBackGround() {
  m_headerRefreshView = new ZQRHeaderRefreshView(QRectF(0, 0, zqrShelfScreenWidth(), kBackgroundHeight));
  m_backgroundHeight = m_headerRefreshView->frame().height();
  m_headerRefreshView->setStretchVertical(false);
  view()->addSubview(m_headerRefreshView);
  // The grid is already in the view, so the background added after it would cover it if it were
  // not sent to the back.
  view()->sendSubviewToBack(m_headerRefreshView);
  QPointer<ZQRBookShelfViewController> self(this);
  // Starts a load when the state turns to Refreshing and ignores the other states. The spinner is
  // not ended here; the result observers in bindViewModel call endRefresh.
  m_refreshObservation = m_headerRefreshView->refreshState().observe(this, [self](const quint64& state, const quint64&) {
    if (!self || state != ZQRHeaderRefreshView::Refreshing) return;
    const auto vm = self->model();
    if (vm->bookShelfType().get() == ZQRShelfTypeAll)
      vm->synchronizeBookCommand()->execute(1);
    else
      vm->getBoughtBookCommand()->execute();
  });
}

void ZQRBookShelfViewController::setupEditNavBar() {
  auto* bar = new ui::View;
  bar->setHidden(true);
  if (ui::Window* window = ui::Window::keyWindow()) {
    // Set before the children are made: the background image takes the bar's bounds, and the title
    // and the finish button are placed from its width.
    bar->setFrame(QRectF(0, 0, window->bounds().width(), kZQRShelfEditNavHeight));
    window->addSubview(bar);
  }
  m_customEditBar = bar;
  auto* background = new ui::ImageView(ui::ImageStore::named(QStringLiteral("nav_bar_bg")));
  background->setFrame(bar->bounds());
  bar->addSubview(background);

  const double barWidth = bar->bounds().width();
  // Puts the buttons against the bar's lower edge: 64 - 44 = 20 points from the top.
  const double buttonY = kZQRShelfEditNavHeight - kZQRShelfEditButtonHeight;
  const ui::EdgeInsets titleInsets{0, 14, 0, 14};
  m_selectAllButton = new ui::Button(ui::Button::Type::Custom);
  m_selectAllButton->setTitle(QStringLiteral("全选"), ui::StateNormal);
  m_selectAllButton->setTitle(QStringLiteral("取消"), ui::StateSelected);
  m_selectAllButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_selectAllButton->setTitleColor(style::kWhite, ui::StateNormal);
  m_selectAllButton->setTitleColor(style::reader::kDisabledSelectAll, ui::StateDisabled);
  m_selectAllButton->setTitleEdgeInsets(titleInsets);
  m_selectAllButton->setFrame(QRectF(0, buttonY, kZQRShelfEditButtonWidth, kZQRShelfEditButtonHeight));
  bar->addSubview(m_selectAllButton);
  QPointer<ZQRBookShelfViewController> self(this);
  // The button's own selected state is flipped first and then decides the action: selected adds
  // the shelf's books to the selection, unselected clears it. The grid is reloaded because cells
  // take their marks from the view model in cellForItemAtIndexPath.
  m_selectAllButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (!self) return;
    const auto vm = self->model();
    self->m_selectAllButton->setSelected(!self->m_selectAllButton->isSelected());
    if (self->m_selectAllButton->isSelected()) {
      for (const auto& cell : vm->currentCellVMs()) vm->addSelectCellVM(cell);
    } else {
      vm->clearSelectCellVMs();
    }
    self->refreshEditView();
    self->reloadGrid();
  });

  m_finishEditButton = new ui::Button(ui::Button::Type::Custom);
  m_finishEditButton->setTitle(QStringLiteral("完成"), ui::StateNormal);
  m_finishEditButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_finishEditButton->setTitleEdgeInsets(titleInsets);
  m_finishEditButton->setFrame(
      QRectF(barWidth - kZQRShelfEditButtonWidth, buttonY, kZQRShelfEditButtonWidth, kZQRShelfEditButtonHeight));
  bar->addSubview(m_finishEditButton);
  // Only the flag is changed; the editMode observer then calls exitEditMode, as it does for the
  // other ways out of edit mode.
  m_finishEditButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->model()->editMode().set(false);
  });

  auto* title = new ui::Label;
  title->setText(QStringLiteral("整理书架"));
  title->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  title->setTextColor(style::kWhite);
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFrame(QRectF(kZQRShelfEditButtonWidth, buttonY, barWidth - 2 * kZQRShelfEditButtonWidth,
                         kZQRShelfEditButtonHeight));
  bar->addSubview(title);

  m_editView = new ZQREditView;
  m_editView->setBackgroundColor(style::kWhite);
  m_editView->setTranslatesAutoresizingMaskIntoConstraints(false);
  view()->addSubview(m_editView);
  // With a constant of 0 the bar's top lies on the view's bottom edge, so it starts just out of
  // sight. The constraint is kept because entering and leaving edit mode move the bar by changing
  // this constant.
  m_editViewTop = m_editView->topAnchor().constraintEqualTo(view()->bottomAnchor());
  ui::LayoutConstraint::activate({
      m_editView->leftAnchor().constraintEqualTo(view()->leftAnchor()),
      m_editView->rightAnchor().constraintEqualTo(view()->rightAnchor()),
      m_editView->heightAnchor().constraintEqualToConstant(kZQRShelfEditBarHeight),
      m_editViewTop,
  });
  // Asks for confirmation and deletes nothing itself; the deletion runs from alertViewWithTag. An
  // empty selection gets a tip instead of the alert.
  m_editView->deleteButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (!self) return;
    if (self->model()->selectCellVMs().isEmpty()) {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("请选择需要删除的书籍"), QString());
      return;
    }
    self->showAlertWithTag(kZQRShelfDeleteAlertTag);
  });
  m_editView->donwloadButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (!self) return;
    if (self->model()->selectCellVMs().isEmpty()) {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("请选择需要下载的书籍"), QString());
      return;
    }
    // The answer comes through a callback, so the screen is tested again before use. A refusal
    // leaves edit mode and the selection as they were.
    checkNetworkIsAllowDownloadReaderBook(self, [self](bool allowed) {
      if (!self || !allowed) return;
      // Must come before edit mode is switched off, since leaving it runs exitEditMode, which
      // empties the selection being downloaded.
      self->model()->multDownloadCommand()->execute();
      self->model()->editMode().set(false);
    });
  });
}

// Creates the views that stand in for missing content, hidden or dismissed at first. They are
// children of the grid, so setupCollectionView has to run earlier; renderViewType and
// refreshEmptyLabelState later decide which one shows.
void ZQRBookShelfViewController::setupAssistView() {
  m_loginView = new ZQRLoginView(QRectF(0, 0, 190, 140));
  m_loginView->setHidden(true);
  m_collectionView->addSubview(m_loginView);
  centreAssistView(m_loginView);
  QPointer<ZQRBookShelfViewController> self(this);
  m_loginView->loginButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->checkUserLogined();
  });

  m_emptyLabel = new ui::Label;
  m_emptyLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_emptyLabel->setTextColor(style::kPlatformLightGrey);
  m_emptyLabel->setHidden(true);
  m_collectionView->addSubview(m_emptyLabel);

  m_errorView = ZQErrorView::errorNoImageViewWithFrame(QRectF(0, 0, zqrShelfScreenWidth(), 150));
  m_errorView->setHidden(true);
  m_collectionView->addSubview(m_errorView);
  centreAssistView(m_errorView);
  // The error view's button repeats the load of bought books.
  m_errorView->setButtonTouchEventBlock([self] {
    if (self) self->model()->getBoughtBookCommand()->execute();
  });

  // Moved down by half the header's height so that it is centred in the space below the strip. The
  // result is tested for null wherever it is used.
  m_loadingView =
      ZQRLoadingView::loadingViewAtCenterInView(m_collectionView, QStringLiteral("正在加载"), ZQRBookShelfHistoryHeader::referenceHight() / 2);
  if (m_loadingView) m_loadingView->dismiss();
}

void ZQRBookShelfViewController::centreAssistView(ui::View* view) {
  // Adding the header's height and dividing by 2.2 puts the centre below the middle of the screen,
  // clear of the strip. With a 700-point screen and a 180-point header it would be (700 + 180) /
  // 2.2 = 400, against a plain middle of 350.
  view->setCenter(QPointF(zqrShelfScreenWidth() / 2, (zqrShelfScreenHeight() + ZQRBookShelfHistoryHeader::referenceHight()) / 2.2));
}

// ---- appearance --------------------------------------------------------------------------

void ZQRBookShelfViewController::viewWillAppear(bool animated) {
  ZQRViewController::viewWillAppear(animated);
  const auto vm = model();
  // Executed at each appearance and again at a switch of view, with the type on show. This class
  // keeps no record of earlier runs.
  vm->autoSyncOneTimePerDayCommand()->execute(qint64(vm->bookShelfType().get()));
  // The login state may have changed while another screen was in front, so the choice between
  // login prompt and empty label is made again.
  refreshEmptyLabelState();
}

void ZQRBookShelfViewController::viewWillDisappear(bool animated) {
  ZQRViewController::viewWillDisappear(animated);
  // The edit bar sits on the window and would stay over the next screen; ending edit mode hides it
  // and drops the selection.
  model()->editMode().set(false);
}

void ZQRBookShelfViewController::reloadGrid() {
  if (m_collectionView) m_collectionView->reloadData();
}

bool ZQRBookShelfViewController::isRefreshing() const {
  return m_headerRefreshView && m_headerRefreshView->refreshStateValue() == ZQRHeaderRefreshView::Refreshing;
}

// With no network the command's own message is passed over for the fixed network tip and its icon.
void ZQRBookShelfViewController::showFailureTip(const QVariant& content) {
  if (zqrShelfNoNetwork())
    ZQTranslucenceView::showTipsWithTitle(kZQRShelfNoNetworkTip, kZQRShelfTipIcon);
  else
    ZQTranslucenceView::showTipsWithTitle(content.toString(), QString());
}

// Connects the view model's results and state to the views. It can run again for a new binding, so
// the earlier observations are cancelled first; otherwise one result would be handled twice.
void ZQRBookShelfViewController::bindViewModel() {
  ZQRViewController::bindViewModel();
  for (auto& o : m_observations) o.cancel();
  m_observations.clear();
  const auto vm = model();
  QPointer<ZQRBookShelfViewController> self(this);
  const auto endRefresh = [self] {
    if (self && self->m_headerRefreshView) self->m_headerRefreshView->endRefresh();
  };

  // A remote refresh: the grid and the spinner on success; on failure a tip and then
  // `fallback` (the local data).
  const auto remoteResult = [self, endRefresh](std::function<void()> fallback) {
    // An empty result is ignored. On failure the spinner is left running while the fallback loads
    // local data, whose own result observer reloads the grid and ends it.
    return [self, endRefresh, fallback](const ZQRCommand::Result& r, const ZQRCommand::Result&) {
      if (!self || !r) return;
      if (!r->error.isError()) {
        self->reloadGrid();
        endRefresh();
        return;
      }
      self->showFailureTip(r->content);
      fallback();
    };
  };
  m_observations << vm->synchronizeBookCommand()->result().observe(this, remoteResult([self] {
    if (self) self->model()->getLocalShelfBookCommand()->execute();
  }));
  m_observations << vm->getBoughtBookCommand()->result().observe(this, remoteResult([self] {
    // The local load is tried only if the store holds bought books.
    if (self && !ZQRBoughtBookStoreHelper::getBookInfoList().isEmpty()) self->model()->getLocalBoughtBookCommand()->execute();
  }));
  // The result's error is not examined: the grid is reloaded and the spinner stopped either way,
  // which also finishes a failed synchronisation that fell back to local data.
  m_observations << vm->getLocalShelfBookCommand()->result().observe(this, [self, endRefresh](const ZQRCommand::Result& r, const ZQRCommand::Result&) {
    if (!self || !r) return;
    self->reloadGrid();
    endRefresh();
  });
  // Observes every assignment because a load that finds nothing replaces an empty list with an
  // empty one, and the prompt must still be brought up to date.
  m_observations << vm->boughtCellVMs().observe(
      this, [self](const auto&, const auto&) {
        if (self) self->refreshEmptyLabelState();
      },
      int(ObserveOption::EveryAssignment));
  m_observations << vm->getLocalBoughtBookCommand()->result().observe(this, [self, endRefresh](const ZQRCommand::Result& r, const ZQRCommand::Result&) {
    if (!self || !r) return;
    self->reloadGrid();
    endRefresh();
    self->refreshEmptyLabelState();
  });
  // Observes every assignment so that the same error occurring twice gives two tips. Only errors
  // of the reader's download domain show their own description; others get the general failure
  // text.
  m_observations << vm->downloadError().observe(
      this,
      [](const std::optional<ZQRError>& error, const std::optional<ZQRError>&) {
        if (!error) return;
        ZQTranslucenceView::showTipsWithTitle(error->domain == kZQRDownloadErrorDomain ? error->description
                                                                                     : QStringLiteral("下载失败"));
      },
      int(ObserveOption::EveryAssignment));
  m_observations << vm->bookShelfHistoryVM()->bookShelfType().observe(this, [self](const quint64& type, const quint64&) {
    if (!self) return;
    const auto vm = self->model();
    // Copied from the strip's view model before the rest, because the reload, the empty label and
    // the new layout below all read the type from this view model.
    vm->bookShelfType().set(type);
    vm->editMode().set(false);
    self->reloadGrid();
    self->refreshEmptyLabelState();
    vm->autoSyncOneTimePerDayCommand()->execute(qint64(type));
    self->m_collectionView->setLayout(self->collectionViewFlowLayout());
  });
  // The one place where the flag takes effect. It is passed on to the strip's view model, then the
  // bars are moved, then the cells are reloaded so that they take on the new mode.
  m_observations << vm->editMode().observe(this, [self](const bool& on, const bool&) {
    if (!self) return;
    self->model()->bookShelfHistoryVM()->editMode().set(on);
    if (on)
      self->enterEditMode();
    else
      self->exitEditMode();
    // The reload is queued, so a long press that has just set the flag can finish marking and
    // selecting its cell before the cells are filled again.
    dispatchMain([self] {
      if (self) self->reloadGrid();
    });
  });
  m_observations << vm->multDeleteCommand()->result().observe(this, [self](const ZQRCommand::Result& r, const ZQRCommand::Result&) {
    if (!self || !r) return;
    if (const ZQRError* error = r->error.error()) {
      if (error->code == kBookShelfNothingSelectedCode)
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("请选择需要删除的书籍"), QString());
      else if (error->code == 101)
        ZQTranslucenceView::showTipsWithTitle(kZQRSessionEndedTip, QString());
    }
    // Runs after a failure too, so the grid shows what the local shelf really holds.
    self->model()->getLocalShelfBookCommand()->execute();
  });
  m_observations << vm->multDownloadCommand()->result().observe(this, [](const ZQRCommand::Result& r, const ZQRCommand::Result&) {
    // Code 101 from this command means that no chapters are left to download; the delete command
    // above uses the same number for an ended session.
    if (r && r->error.error() && r->error.error()->code == 101)
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("没有可下载的章节了"), QString());
  });
  // Observes every assignment because setting the same state again must still reload the grid: a
  // new list may have arrived under an unchanged Content state.
  m_observations << vm->viewType().observe(
      this, [self](const quint64& type, const quint64&) {
        if (self) self->renderViewType(type);
      },
      int(ObserveOption::EveryAssignment));
}

// Shows the views that belong to one state and hides the rest. The grid is reloaded in each state
// because numberOfItemsInSection gives 0 for any state but Content, which empties it behind the
// loading, error and empty views.
void ZQRBookShelfViewController::renderViewType(quint64 type) {
  reloadGrid();
  const auto hideAll = [this] {
    m_emptyLabel->setHidden(true);
    m_loginView->setHidden(true);
    m_errorView->setHidden(true);
  };
  switch (type) {
    case ZQRShelfViewContent:
      if (m_loadingView) m_loadingView->dismiss();
      hideAll();
      break;
    case ZQRShelfViewLoading:
      if (m_loadingView) m_loadingView->show();
      hideAll();
      break;
    case ZQRShelfViewEmpty:
      if (m_loadingView) m_loadingView->dismiss();
      // Whether the label or the login prompt appears depends on the login state, so the choice is
      // left to refreshEmptyLabelState.
      refreshEmptyLabelState();
      m_errorView->setHidden(true);
      break;
    case ZQRShelfViewFailed:
    case ZQRShelfViewNoNetwork:
      if (type == ZQRShelfViewFailed)
        m_errorView->setErrorMessage(QStringLiteral("获取数据失败"), QStringLiteral("请检查移动或WIFI网络，或去阅读已下载的内容"));
      else
        m_errorView->setErrorMessage(QStringLiteral("网络连接失败"), QStringLiteral("无法连接到网络，请检查当前网络设置"));
      m_errorView->setHidden(false);
      if (m_loadingView) m_loadingView->dismiss();
      m_emptyLabel->setHidden(true);
      m_loginView->setHidden(true);
      break;
    default: break;
  }
}

// ---- edit mode ---------------------------------------------------------------------------

void ZQRBookShelfViewController::enterEditMode() {
  if (m_customEditBar) m_customEditBar->setHidden(false);
  const bool bought = model()->bookShelfType().get() == ZQRShelfTypeBought;
  // Bought books cannot be selected, deleted or downloaded in bulk, so in that view the top bar
  // keeps only its title and the finish button.
  m_selectAllButton->setHidden(bought);
  m_editView->setHidden(bought);
  m_editViewTop->setConstant(-kZQRShelfEditBarShown);
  QPointer<ui::View> host(m_editView->superview());
  // The constraint's constant has already changed; laying out the parent inside the animation
  // block is what makes the bar slide rather than jump. The QPointer covers a parent destroyed
  // before the block runs.
  ui::Animator::animate(kZQRShelfAnimationSeconds, [host] {
    if (host) host->layoutIfNeeded();
  });
}

void ZQRBookShelfViewController::exitEditMode() {
  // Emptied before refreshEditView, which reads the selection to decide whether the bar's buttons
  // are enabled.
  model()->clearSelectCellVMs();
  refreshEditView();
  if (m_customEditBar) m_customEditBar->setHidden(true);
  // Reset so that the next edit session starts with "全选" and an empty selection together.
  m_selectAllButton->setSelected(false);
  m_editViewTop->setConstant(0);
  QPointer<ui::View> host(m_editView->superview());
  ui::Animator::animate(kZQRShelfAnimationSeconds, [host] {
    if (host) host->layoutIfNeeded();
  });
}

// Copies the cell's mark into the view model's selection, so callers must change the mark first. A
// null cell or one without a shelf book, such as the add-book card, leaves the selection as it is.
void ZQRBookShelfViewController::setupSelectWithCell(ZQRBookShelfCurrentCell* cell) {
  if (const auto shelf = cell ? cell->currentCellVM() : nullptr) {
    if (cell->isEditSelected())
      model()->addSelectCellVM(shelf);
    else
      model()->removeSelectCellVM(shelf);
  }
  refreshEditView();
}

void ZQRBookShelfViewController::refreshEditView() { m_editView->setEnable(!model()->selectCellVMs().isEmpty()); }

// Chooses between the login prompt, the empty label and neither. Neither shows in the "all" view,
// while loading, or when there is at least one bought book; with no books, a logged-out user gets
// the prompt and a logged-in user the label. It returns early if the views are not built yet.
void ZQRBookShelfViewController::refreshEmptyLabelState() {
  if (!m_emptyLabel || !m_loginView) return;
  const auto vm = model();
  if (vm->bookShelfType().get() == ZQRShelfTypeAll || !vm->boughtCellVMs().get().isEmpty() ||
      vm->viewType().get() == ZQRShelfViewLoading) {
    m_loginView->setHidden(true);
    m_emptyLabel->setHidden(true);
    return;
  }
  if (!ZQUserManager::shareUserManager().clientIsLogin()) {
    m_emptyLabel->setHidden(true);
    m_loginView->setHidden(false);
    centreAssistView(m_loginView);
    return;
  }
  m_loginView->setHidden(true);
  m_emptyLabel->setHidden(false);
  m_emptyLabel->setText(QStringLiteral("您还没有购买过书籍哦"));
  // Sized to its text before it is centred, as the centre would otherwise be set for the old size.
  m_emptyLabel->sizeToFit();
  centreAssistView(m_emptyLabel);
}

void ZQRBookShelfViewController::showAlertWithTag(int tag) {
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  QPointer<ZQRBookShelfViewController> self(this);
  auto* alert = new ZQAlertView(QStringLiteral("删除确认"), QStringLiteral("删除后不再展示在书架中,\n确定要删除吗?"),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [self, tag](qint64 index) {
                                  if (self) self->alertViewWithTag(tag, index);
                                });
  overlay->showView(alert, 0);
}

// Index 1 is the second button title, "确定"; any other index leaves the books and edit mode
// untouched. The type is checked again because only the "all" view has a selection to delete.
void ZQRBookShelfViewController::alertViewWithTag(int tag, qint64 index) {
  if (tag != kZQRShelfDeleteAlertTag || index != 1) return;
  const auto vm = model();
  if (vm->bookShelfType().get() != ZQRShelfTypeAll) return;
  // Executed before edit mode ends, because ending it clears the selection to be deleted.
  vm->multDeleteCommand()->execute();
  vm->editMode().set(false);
}

// ---- grid ----------------------------------------------------------------------------------

int ZQRBookShelfViewController::numberOfItemsInSection(ui::CollectionView*, int) {
  const auto vm = model();
  if (vm->viewType().get() != ZQRShelfViewContent) return 0;
  // One more than the books, for the add-book card: 7 books give 8 items, with the card at index
  // 7, and an empty shelf still shows the card.
  if (vm->bookShelfType().get() == ZQRShelfTypeAll) return int(vm->currentCellVMs().size()) + 1;
  return int(vm->boughtCellVMs().get().size());
}

// Fills a reused cell, so visibility, edit mode and selection mark are set from the view model
// instead of being kept from the cell's last use.
ui::CollectionViewCell* ZQRBookShelfViewController::cellForItemAtIndexPath(ui::CollectionView* collectionView,
                                                                         const ui::IndexPath& p) {
  auto* cell = ZQRBookShelfCurrentCell::zqrDequeueReusableCellForCollectionView(collectionView, p);
  if (!cell) return nullptr;
  const auto vm = model();
  cell->setDelegate(this, this);
  cell->setHidden(false);
  cell->setEditMode(vm->isEditMode());
  if (vm->bookShelfType().get() == ZQRShelfTypeAll) {
    const auto& cells = vm->currentCellVMs();
    // The index just past the last book is the add-book card counted in numberOfItemsInSection.
    if (p.item() >= cells.size()) {
      cell->setEmptyCellVM(vm->emptyCellVM());
    } else {
      const auto& shelf = cells.at(p.item());
      cell->setCurrentCellVM(shelf);
      cell->setEditSelected(vm->isSelectedCellVM(shelf));
      refreshEditView();
    }
  } else {
    const auto bought = vm->boughtCellVMs().get();
    if (p.item() < bought.size()) cell->setBoughtCellVM(bought.at(p.item()));
  }
  return cell;
}

ui::CollectionReusableView* ZQRBookShelfViewController::viewForSupplementaryElement(ui::CollectionView* collectionView,
                                                                                 const QString& kind,
                                                                                 const ui::IndexPath& p) {
  if (kind != QString::fromLatin1(ui::kCollectionElementKindSectionHeader)) return nullptr;
  auto* header = ZQRBookShelfHistoryHeader::zqrDequeueReusableHeaderForColletionView(collectionView, p);
  if (!header) return nullptr;
  header->setDelegate(this, this);
  header->setCollectionView(collectionView);
  // Given once: a reused header already has its view model and is not bound again.
  if (!header->historyVM()) header->setHistoryVM(model()->bookShelfHistoryVM());
  return header;
}

// In edit mode a tap only toggles the mark and opens nothing. Otherwise the kind of view model the
// cell holds decides the action: a shelf book or a bought book runs its own command, and the card
// asks the delegate, which may be absent.
void ZQRBookShelfViewController::didSelectItemAtIndexPath(ui::CollectionView* collectionView, const ui::IndexPath& p) {
  auto* cell = qobject_cast<ZQRBookShelfCurrentCell*>(collectionView->cellForItemAtIndexPath(p));
  if (!cell) return;
  const auto vm = model();
  if (vm->isEditMode()) {
    cell->setEditSelected(!cell->isEditSelected());
    setupSelectWithCell(cell);
    return;
  }
  if (const auto shelf = cell->currentCellVM()) {
    shelf->clickedCommand()->execute();
  } else if (const auto bought = cell->boughtCellVM()) {
    bought->clickedCommand()->execute();
  } else if (cell->emptyCellVM()) {
    if (auto* delegate = m_addBookDelegate.get()) delegate->zqrBookShelfViewControllerDidClickdeAddBook(this);
  }
}

void ZQRBookShelfViewController::scrollViewDidScroll(ui::ScrollView* scrollView) {
  // The background follows the offset, never below 64 points.
  const double offset = scrollView->contentOffset().y();
  QRectF frame = m_headerRefreshView->frame();
  // Pulling down gives a negative offset and stretches the background: from 229 points, an offset
  // of -50 gives 279 and one of 100 gives 129, while 200 would give 29 and is held at 64.
  frame.setHeight(std::max(ZQRHeaderRefreshView::kBaseLine, m_backgroundHeight - offset));
  m_headerRefreshView->setFrame(frame);
  // In edit mode the background still follows the scroll, but its fading and the navigation bar
  // are left alone, as the edit bar covers the top.
  if (model()->isEditMode()) return;
  m_headerRefreshView->changeAlphaAndFrameWithScrollView(scrollView, {});
  if (auto* parent = dynamic_cast<ZQRBaseViewController*>(parentViewController()))
    if (ui::NavigationBar* bar = parent->zqrNavigationBar()) bar->setHidden(offset < -10);
}

void ZQRBookShelfViewController::scrollViewWillBeginDragging(ui::ScrollView*) {
  if (model()->isEditMode()) return;
  m_headerRefreshView->setScrollTouchUp(false);
}

void ZQRBookShelfViewController::scrollViewDidEndDecelerating(ui::ScrollView*) {
  if (model()->isEditMode()) return;
  m_headerRefreshView->setScrollTouchUp(true);
  // If the background is still refreshing when the scroll settles, the spinner is ended here
  // without waiting for the command, so endRefresh may be called again when the result arrives.
  if (isRefreshing()) {
    reloadGrid();
    m_headerRefreshView->endRefresh();
  }
}

// ---- header and cells ----------------------------------------------------------------------

void ZQRBookShelfViewController::zqrBookShelfHistoryHeaderDidLongPressInSuperView(ZQRBookShelfHistoryHeader*,
                                                                                  ui::GestureRecognizer*) {
  if (model()->isEditMode() || isRefreshing()) return;
  model()->editMode().set(true);
}

void ZQRBookShelfViewController::zqrBookShelfHistoryHeaderDidClickDeleteButtonWithItem(ZQRBookShelfHistoryHeader*,
                                                                                      const ZQRBookShelfHistoryItemVMPtr&) {
  // Only raises the signal on the strip's view model; the item passed in is not used and no entry
  // is removed here.
  model()->bookShelfHistoryVM()->deleteOrder().set(1);
}

void ZQRBookShelfViewController::zqrBookShelfCurrentCellDidLongPress(ZQRBookShelfCurrentCell* cell, ui::GestureRecognizer*) {
  // The add-book card cannot start edit mode, and neither can any cell while a refresh is running
  // or edit mode is already on.
  if (!cell || cell->emptyCellVM() || model()->isEditMode() || isRefreshing()) return;
  model()->editMode().set(true);
  // The pressed book becomes the first one selected. The mark is changed before
  // setupSelectWithCell, which reads it.
  cell->setEditSelected(!cell->isEditSelected());
  setupSelectWithCell(cell);
}

void ZQRBookShelfViewController::zqrBookShelfCurrentCellDidClickDownloadButton(ZQRBookShelfCurrentCell* cell,
                                                                              ZQRDownloadButton*) {
  const auto shelf = cell ? cell->currentCellVM() : nullptr;
  if (!shelf) return;
  const auto vm = model();
  const qint64 state = shelf->downloadState();
  // A book already waiting or downloading goes straight to the command, without the network check
  // that precedes a new download.
  if (state == ZQRShelfDownloadWaiting || state == ZQRShelfDownloadDownloading) {
    vm->oneItemDownloadCommand()->execute(QVariant::fromValue(shelf));
    return;
  }
  QPointer<ZQRBookShelfViewController> self(this);
  // Held weakly because the shelf's list may be replaced before the network check answers; if the
  // book's view model is gone by then, nothing is started.
  std::weak_ptr<ZQRBookShelfCurrentVM> weak = shelf;
  checkNetworkIsAllowDownloadReaderBook(this, [self, weak](bool allowed) {
    const auto target = weak.lock();
    if (!self || !allowed || !target) return;
    self->model()->oneItemDownloadCommand()->execute(QVariant::fromValue(target));
    if (ZQNetManager::getNetworkStatus() == 2) ZQTranslucenceView::showTipsWithTitle(QStringLiteral("正在请求下载..."), QString());
  });
}

}  // namespace zq
