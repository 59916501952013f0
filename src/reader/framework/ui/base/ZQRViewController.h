#pragma once
// The base of every reader screen's controller, made from its view model, which it owns.
// It drives the view model from the screen's life: after every view load (the outermost
// viewDidLoad done) it binds the title and runs the local-data command; it runs the
// remote-data command once per screen, with 0 as input, when the view has loaded
// (`shouldRequestRemoteDataOnViewDidLoad`) or else when the screen first comes to appear
// (`shouldRequestRemoteDataOnFirstViewWillAppear`). While a remote fetch runs into an
// empty screen it shows the loading view; after a fetch it shows the no-network,
// server-error or no-data view with a retry, or, with data on screen, a short tip; an
// empty state announced while no fetch runs shows the no-network or no-data view. It
// puts the back button (which pops through the services) into its bar, hides the app's
// tab bar when it appears, and presents the login screen on demand.
#include <QString>
#include <memory>

#include "account/ui/login/ZQLoginViewController.h"
#include "reader/framework/ui/base/ZQRBaseViewController.h"
#include "reader/framework/ui/base/ZQRViewControllerInitialize.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"
#include "screen/ui/ZQScreenHooks.h"

namespace zq {

class ZQRViewController : public ZQRBaseViewController,
                          public ZQRViewProtocol,
                          public ZQRViewControllerInitialize,
                          public ZQLoginVCDismissDelegate,
                          public ZQNeedHiddenViews {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRViewController";

  explicit ZQRViewController(std::shared_ptr<ZQRViewModel> viewModel, QObject* parent = nullptr);
  ~ZQRViewController() override;

  QString className() const override { return QString::fromLatin1(kClassName); }
  const std::shared_ptr<ZQRViewModel>& viewModel() const override { return m_viewModel; }
  void loadWithViewModel(std::shared_ptr<ZQRViewModel> viewModel) override { m_viewModel = std::move(viewModel); }
  // The view model as the subclass's own kind.
  template <class VM>
  std::shared_ptr<VM> viewModelAs() const {
    return std::dynamic_pointer_cast<VM>(m_viewModel);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The title follows the view model's title; run after every view load.
  void bindViewModel() override;
  // Installs the observers of the error and empty states (by viewDidLoad); a screen that
  // shows its failures otherwise makes it do nothing.
  virtual void addErrorViewAndEmptyView();
  // True when a user is logged in; otherwise presents the login screen through the
  // services and answers false.
  bool checkUserLogined();
  // The login screen's back button: dismissed through the services.
  void zqLoginVCDismiss(ZQLoginViewController* loginVC) override;

  // ---- layout hooks ----
  // Puts the back button into the bar when the view model asks for it.
  void createContentView() override;
  // The root view.
  ui::View* assistContentView() override;
  QList<ui::View*> zqr_needHiddenViews() override { return {}; }
  // After a retry from an empty screen; subclasses reload their lists.
  virtual void reloadDataAfterDataEmpty() {}

  // Whether the automatic remote fetch has run (it runs at most once per screen).
  bool hasRequestedRemoteData() const { return m_remoteTriggered; }

 private:
  enum class RemoteTrigger { None, ViewDidLoad, FirstViewWillAppear };
  static void installLifeCycleHooks();
  void afterViewDidLoad();
  void afterViewWillAppear();
  void runAutomaticRemoteFetch();
  void updateLoadingView();
  void handleRemoteResult(const ZQRCommandResult& result);
  void handleDataEmpty();
  void retryAfterError(bool reloadAfterwards);

  std::shared_ptr<ZQRViewModel> m_viewModel;
  RemoteTrigger m_trigger = RemoteTrigger::None;
  bool m_remoteTriggered = false;
  Observation m_titleObservation;
};

}  // namespace zq
