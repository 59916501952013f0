/*
 * Turns the view model's commands and observables into what the screen shows. The constructor
 * fixes when the automatic remote fetch happens, viewDidLoad builds the content and installs the
 * observers, and the hooks that run afterwards bind the title and start the commands, so the
 * observers are in place before the first fetch. From then on, command state drives the loading
 * view, and results and empty-state announcements drive the error views. A retry from an error
 * view runs the same remote command again, so its outcome comes back through the same result
 * observer.
 */
#include "reader/framework/ui/base/ZQRViewController.h"

#include <QPointer>
#include <mutex>

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/LoadingView.h"
#include "screen/ui/NavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ErrorView.h"

namespace zq {

namespace {
const QString kZQRViewControllerNoNetworkTip = QStringLiteral("无可用网络，请检查您的网络!");
const QString kZQRViewControllerServerTip = QStringLiteral("无法连接服务器，请检查您的网络!");
const QString kZQRViewControllerTipIcon = QStringLiteral("wifi_home");

QVariantMap zqrViewControllerRetryInput() {
  return {{kZQRForceGetRemoteDataKey, true}, {kZQRFetchRemoteDataByErrorKey, true}};
}
}  // namespace

// The view model's flags are read here once, after its initialize has run, so changing a request
// flag later does not move the automatic fetch. If both request flags are true, the view-load
// trigger wins. A null view model is replaced by a plain one without services, because the lines
// below and the later methods dereference it unchecked.
ZQRViewController::ZQRViewController(std::shared_ptr<ZQRViewModel> viewModel, QObject* parent)
    : ZQRBaseViewController(parent) {
  installLifeCycleHooks();
  if (!viewModel) viewModel = ZQRViewModel::create<ZQRViewModel>(nullptr);
  if (viewModel->shouldRequestRemoteDataOnViewDidLoad())
    m_trigger = RemoteTrigger::ViewDidLoad;
  else if (viewModel->shouldRequestRemoteDataOnFirstViewWillAppear())
    m_trigger = RemoteTrigger::FirstViewWillAppear;
  loadWithViewModel(std::move(viewModel));
  setTitle(m_viewModel->titleText());
  setHidesBottomBarWhenPushed(m_viewModel->shouldHideBottomBarWhenPush());
}

ZQRViewController::~ZQRViewController() { m_titleObservation.cancel(); }

void ZQRViewController::installLifeCycleHooks() {
  // The view layer's global hooks run after the outermost viewDidLoad and after each
  // appearance call, in place of streams of those calls.
  static std::once_flag once;
  // The hooks are global while this runs for every screen made; registering them again would run
  // each screen's follow-up twice. The casts let controllers of other kinds pass untouched.
  std::call_once(once, [] {
    ui::ViewController::addDidLoadHook(nullptr, [](ui::ViewController* vc) {
      if (auto* screen = qobject_cast<ZQRViewController*>(vc)) screen->afterViewDidLoad();
    });
    ui::ViewController::addAppearanceHook(nullptr, [](ui::ViewController* vc, ui::AppearanceEvent event, bool) {
      if (event != ui::AppearanceEvent::WillAppear) return;
      if (auto* screen = qobject_cast<ZQRViewController*>(vc)) screen->afterViewWillAppear();
    });
  });
}

void ZQRViewController::viewDidLoad() {
  ZQRBaseViewController::viewDidLoad();
  view()->setBackgroundColor(style::kWhite);
  setExtendedLayoutIncludesOpaqueBars(false);
  // Content comes before constraints, which need the views to exist.
  createContentView();
  addConstraints();
  addErrorViewAndEmptyView();
  const auto& remote = m_viewModel->requestRemoteDataCommand();
  const auto& local = m_viewModel->requestLocalDataCommand();
  if (remote && local) {
    // The initial call sets the loading view to the present state at once. With either command
    // missing nothing is observed, and the loading view is never driven from here.
    observeMerged<bool>(this, [this](const bool&, const bool&) { updateLoadingView(); }, int(ObserveOption::Initial),
                        remote->executing(), local->executing());
  }
}

// Only the remote command decides whether the loading view shows, but a change in the local one
// also leads here. So when local data fills the list during a running remote fetch, the end of the
// local command asks isDataEmpty again and the loading view goes away.
void ZQRViewController::updateLoadingView() {
  if (!m_viewModel->shouldEnableLoadingView()) return;
  setLoadingContentView(this, assistContentView());
  const auto& remote = m_viewModel->requestRemoteDataCommand();
  if (remote && remote->isExecuting() && m_viewModel->isDataEmpty())
    zqr_onlyShowLoadingViewWithCenterTopMargin(this, loadingViewCenterTopMargin());
  else
    zqr_hideLoadingView(this);
}

void ZQRViewController::afterViewDidLoad() {
  bindViewModel();
  // Local data is started before the remote fetch, so stored content has the first chance to fill
  // the screen.
  if (m_viewModel->shouldFetchLocalDataOnViewDidLoad())
    if (const auto& local = m_viewModel->requestLocalDataCommand()) local->execute();
  if (m_trigger == RemoteTrigger::ViewDidLoad) runAutomaticRemoteFetch();
}

void ZQRViewController::viewWillAppear(bool animated) {
  ZQRBaseViewController::viewWillAppear(animated);
  if (!m_viewModel->shouldHideBottomBarWhenPush()) return;
  ZQShell::shared().hiddenTabBar();
}

void ZQRViewController::afterViewWillAppear() {
  if (m_trigger == RemoteTrigger::FirstViewWillAppear) runAutomaticRemoteFetch();
}

void ZQRViewController::runAutomaticRemoteFetch() {
  // Set before the command runs, and kept set, so that a repeated view load or a later appearance
  // finds it and does nothing. The input 0 is no dictionary, so the base view model leaves its
  // force flag as it was.
  if (m_remoteTriggered) return;
  m_remoteTriggered = true;
  if (const auto& remote = m_viewModel->requestRemoteDataCommand()) remote->execute(0);
}

void ZQRViewController::bindViewModel() {
  // The view can load more than once; dropping the previous observation keeps a single title
  // observer.
  m_titleObservation.cancel();
  QPointer<ZQRViewController> self(this);
  // The screen's own title follows too (the page records read it).
  m_titleObservation = m_viewModel->title().observe(
      this, [self](const QString& title, const QString&) {
        if (!self) return;
        self->setZqrTitle(title);
        self->setTitle(title);
      },
      int(ObserveOption::Initial));
}

void ZQRViewController::createContentView() {
  if (!m_viewModel->shouldCustomLeftBarButtonItem() || !zqrNavigationItem()) return;
  ui::BarButtonItem* back = customBackButtonItem(this);
  QList<ui::BarButtonItem*> items = zqrNavigationItem()->leftBarButtonItems();
  // Taking the item out first avoids a duplicate when the bar already holds it. It then goes
  // second, behind whatever leads the bar: [a, b] becomes [a, back, b], and an empty list becomes
  // [back].
  items.removeAll(back);
  items.insert(items.isEmpty() ? 0 : 1, back);
  zqrNavigationItem()->setLeftBarButtonItems(items);
  // The handler hangs on a button of this screen, so it holds the model and the screen weakly and
  // does not prolong their lives.
  std::weak_ptr<ZQRViewModel> model = m_viewModel;
  QPointer<ZQRViewController> self(this);
  ZQRCommand::attach(back, ZQRCommand::initWithConsumeHandler([model, self](const QVariant&, ZQRCommand::Completion done) {
                       const auto vm = model.lock();
                       if (vm && vm->services())
                         vm->services()->popViewModelAnimated(true);
                       else if (self && self->navigationController())
                         // A screen made without services (no launch) still goes back.
                         self->navigationController()->popViewController(true);
                       done({}, QVariant());
                     }));
}

ui::View* ZQRViewController::assistContentView() { return view(); }

void ZQRViewController::addErrorViewAndEmptyView() {
  QPointer<ZQRViewController> self(this);
  if (const auto& remote = m_viewModel->requestRemoteDataCommand()) {
    // Later results only: the one there at installation is old news.
    remote->result().observe(this, [self](const ZQRCommand::Result& result, const ZQRCommand::Result&) {
      if (self && result) self->handleRemoteResult(*result);
    });
  }
  // Every assignment counts, since the flag may be set to the value it already has; the handler
  // ignores the flag and asks isDataEmpty.
  m_viewModel->dataEmpty().observe(
      this, [self](const bool&, const bool&) {
        if (self) self->handleDataEmpty();
      },
      int(ObserveOption::EveryAssignment));
}

// Old error and loading views go first, then one case applies: empty and succeeded shows no data;
// empty and failed shows no network or server error; filled and failed shows a tip over the kept
// content; filled and succeeded shows nothing more. With error views disabled it returns before
// all of this, including the handleCustomErrorView call.
void ZQRViewController::handleRemoteResult(const ZQRCommandResult& result) {
  if (!m_viewModel->shouldEnableErrorView()) return;
  ui::View* host = assistContentView();
  zqr_hideErrorView(host);
  zqr_hideLoadingView(this);
  const bool failed = result.error.isError();
  // Asked only when a failure is shown: reading the network's state is not free, and a
  // success on a full list (every cached page shown) needs none of it.
  const auto noNetwork = [] { return ZQNetManager::getNetworkStatus() == 0; };
  QPointer<ZQRViewController> self(this);
  const RefreshBlock retry = [self] {
    if (self) self->retryAfterError(true);
  };
  if (m_viewModel->isDataEmpty()) {
    if (!failed)
      zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(host, errorViewInsets(), retry);
    else if (noNetwork())
      zqr_showErrorViewWithInsetsForNoInternetWithRefreshBlock(host, errorViewInsets(), retry);
    else
      zqr_showErrorViewWithInsetsForServerErrorWithRefreshBlock(host, errorViewInsets(), retry);
  } else if (failed) {
    ZQTranslucenceView::showTipsWithTitle(noNetwork() ? kZQRViewControllerNoNetworkTip : kZQRViewControllerServerTip,
                                          kZQRViewControllerTipIcon);
  }
  handleCustomErrorView();
}

void ZQRViewController::handleDataEmpty() {
  if (!m_viewModel->isDataEmpty()) return;
  const auto& remote = m_viewModel->requestRemoteDataCommand();
  // A running fetch will report its own result, and handleRemoteResult then picks the view;
  // deciding now could flash a no-data view too early.
  if (remote && remote->isExecuting()) return;
  QPointer<ZQRViewController> self(this);
  const RefreshBlock retry = [self] {
    if (self) self->retryAfterError(false);
  };
  if (ZQNetManager::getNetworkStatus() == 0)
    zqr_showErrorViewWithInsetsForNoInternetWithRefreshBlock(assistContentView(), errorViewInsets(), retry);
  else
    zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(assistContentView(), errorViewInsets(), retry);
}

// The map input makes the base view model set its force flag, so the retry is asked to bypass the
// cache. The reload follows directly after the command is started and does not wait for its
// result.
void ZQRViewController::retryAfterError(bool reloadAfterwards) {
  zqr_hideErrorView(assistContentView());
  if (const auto& remote = m_viewModel->requestRemoteDataCommand()) remote->execute(zqrViewControllerRetryInput());
  if (reloadAfterwards) reloadDataAfterDataEmpty();
}

bool ZQRViewController::checkUserLogined() {
  if (ZQUserManager::shareUserManager().clientIsLogin()) return true;
  auto* login = new ZQLoginViewController;
  login->setDissmissDelegete(this, this);
  // The login controller is wrapped in a view model because the services present view models, not
  // controllers. Without services nothing is presented, yet the answer is still false.
  const auto model = ZQRNormalViewControllerModel::initWithServices(m_viewModel->services(), login);
  if (m_viewModel->services()) m_viewModel->services()->presentViewModel(model, true, nullptr);
  return false;
}

void ZQRViewController::zqLoginVCDismiss(ZQLoginViewController*) {
  if (m_viewModel->services()) m_viewModel->services()->dismissViewModelAnimated(true, nullptr);
}

}  // namespace zq
