#pragma once
// The base of every reader view model: the data half of a reader screen. A view model is
// made only by `ZQRViewModel::create`, which runs `initialize` exactly once after the
// outermost constructor has returned (so a subclass's initialize sees its own fields) and
// before the creator gets the object; it is shared (the screen owns it) and every command
// consumer and completion holds it weakly, so a late reply after its screen has closed
// changes nothing.
//
// It carries its services (navigation for its screen and the screens it opens), the
// opening parameters, the title (from "viewModelTitle"), the flags that tell the screen
// when to fetch and what to show, the remote-data and local-data commands, a cache key
// and lifetime, and the empty state. Its class name is data (`className`, the text each
// class declares): the router pairs it with a screen by it, and it is the default cache
// key.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Observable.h"
#include "platform/ui/WeakDelegate.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/base/ZQRError.h"

namespace zq {

class ZQRViewModelServiceProtocol;

// Parameter keys of every reader screen.
inline const QString kZQRViewModelTitleKey = QStringLiteral("viewModelTitle");
inline const QString kZQRViewModelTypeKey = QStringLiteral("viewModelType");
inline const QString kZQRDataIdKey = QStringLiteral("dataId");
inline const QString kZQRRemoveDataKey = QStringLiteral("removeData");
// Input keys of the remote-data command.
inline const QString kZQRForceGetRemoteDataKey = QStringLiteral("forceGetRemoteData");
inline const QString kZQRFetchRemoteDataByErrorKey = QStringLiteral("fetchRemoteDataByError");

// Told of the fetches a view model reports.
class ZQRViewModelDelegate {
 public:
  virtual ~ZQRViewModelDelegate() = default;
  virtual void didFetchDataSuccess() {}
  virtual void didFetchDataFailure() {}
};

class ZQRViewModel : public QObject, public std::enable_shared_from_this<ZQRViewModel> {
  Q_OBJECT
 protected:
  // Only `create` makes one: subclass constructors take this first and pass it on.
  class Token {
    friend class ZQRViewModel;
    Token() = default;
  };

 public:
  static constexpr const char* kClassName = "ZQRViewModel";

  // Makes a `VM` with `args` after the token (services and parameters first), then runs
  // its `initialize`.
  template <class VM, class... Args>
  static std::shared_ptr<VM> create(Args&&... args) {
    static_assert(std::is_base_of_v<ZQRViewModel, VM>);
    auto viewModel = std::make_shared<VM>(Token{}, std::forward<Args>(args)...);
    static_cast<ZQRViewModel&>(*viewModel).runInitialize();
    return viewModel;
  }

  // `params` may be empty; a text under "viewModelTitle" becomes the title (the null
  // marker of a dictionary reads as no title).
  ZQRViewModel(Token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  ~ZQRViewModel() override;

  // The class's name as the router and the cache know it; every class answers its own.
  virtual QString className() const { return QString::fromLatin1(kClassName); }

  ZQRViewModelServiceProtocol* services() const { return m_services; }
  const QVariantMap& params() const { return m_params; }

  Observable<QString>& title() { return m_title; }
  QString titleText() const { return m_title.get(); }
  void setTitle(const QString& title) { m_title.set(title); }

  const std::shared_ptr<ZQRCommand>& requestRemoteDataCommand() const { return m_requestRemoteDataCommand; }
  void setRequestRemoteDataCommand(std::shared_ptr<ZQRCommand> command) { m_requestRemoteDataCommand = std::move(command); }
  const std::shared_ptr<ZQRCommand>& requestLocalDataCommand() const { return m_requestLocalDataCommand; }
  void setRequestLocalDataCommand(std::shared_ptr<ZQRCommand> command) { m_requestLocalDataCommand = std::move(command); }

  const std::optional<ZQRError>& error() const { return m_error; }
  void setError(const std::optional<ZQRError>& error) { m_error = error; }

  // ---- flags (values after construction in the comments) ----
  bool shouldFetchLocalDataOnViewDidLoad() const { return m_shouldFetchLocalDataOnViewDidLoad; }  // true
  void setShouldFetchLocalDataOnViewDidLoad(bool on) { m_shouldFetchLocalDataOnViewDidLoad = on; }
  // Declared only; nothing reads it.
  bool shouldFetchLocalDataOnInitilize() const { return m_shouldFetchLocalDataOnInitilize; }  // false
  void setShouldFetchLocalDataOnInitilize(bool on) { m_shouldFetchLocalDataOnInitilize = on; }
  bool shouldRequestRemoteDataOnViewDidLoad() const { return m_shouldRequestRemoteDataOnViewDidLoad; }  // false
  void setShouldRequestRemoteDataOnViewDidLoad(bool on) { m_shouldRequestRemoteDataOnViewDidLoad = on; }
  // Used only when the previous flag is false.
  bool shouldRequestRemoteDataOnFirstViewWillAppear() const { return m_shouldRequestRemoteDataOnFirstViewWillAppear; }  // true
  void setShouldRequestRemoteDataOnFirstViewWillAppear(bool on) { m_shouldRequestRemoteDataOnFirstViewWillAppear = on; }
  bool shouldCustomLeftBarButtonItem() const { return m_shouldCustomLeftBarButtonItem; }  // true
  void setShouldCustomLeftBarButtonItem(bool on) { m_shouldCustomLeftBarButtonItem = on; }
  bool shouldHideBottomBarWhenPush() const { return m_shouldHideBottomBarWhenPush; }  // true
  void setShouldHideBottomBarWhenPush(bool on) { m_shouldHideBottomBarWhenPush = on; }
  bool shouldEnableLoadingView() const { return m_shouldEnableLoadingView; }  // true
  void setShouldEnableLoadingView(bool on) { m_shouldEnableLoadingView = on; }
  bool shouldEnableErrorView() const { return m_shouldEnableErrorView; }  // true
  void setShouldEnableErrorView(bool on) { m_shouldEnableErrorView = on; }
  // The next remote fetch ignores the cache.
  bool forceGetRemoteData() const { return m_forceGetRemoteData; }  // false
  void setForceGetRemoteData(bool on) { m_forceGetRemoteData = on; }

  // ---- empty state ----
  // False in the base; subclasses answer from their data.
  virtual bool isDataEmpty() const { return false; }
  // Stores the flag and tells every observer of `dataEmpty` (each call, equal or not);
  // observers read the state through isDataEmpty.
  void setDataEmpty(bool empty) { m_dataEmpty.set(empty); }
  Observable<bool>& dataEmpty() { return m_dataEmpty; }

  // ---- fetching ----
  // The consumer of the remote-data command. The base copies "forceGetRemoteData" of a
  // dictionary input into forceGetRemoteData and does not complete; subclasses call it
  // first, choose between the cache and the server, and complete when their request ends.
  virtual void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion);
  // The consumer of the local-data command; the base does nothing.
  virtual void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion);
  // Counts a successful remote fetch and tells the delegate; a failure only tells it.
  void fetchDataSuccess();
  void fetchDataFailure();
  qint64 fetchRemoteDataCount() const { return m_fetchRemoteDataCount; }
  ZQRViewModelDelegate* delegate() const { return m_delegate.get(); }
  // Not owned; with `owner` it reads as null once the owner is gone.
  void setDelegate(ZQRViewModelDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  // ---- cache ----
  // The class name; subclasses that cache several lists add their ids and filters.
  virtual QString cacheKey() const { return className(); }
  // Seconds: one day.
  virtual double cacheTime() const { return 86400; }
  // An entry under cacheKey exists in the JSON cache and is not older than cacheTime.
  bool checkCacheValid() const;

  // The size the view model's screen takes inside another screen's list; 0 in the base.
  virtual double heightAsSubView() const { return 0; }
  virtual double widthAsSubView() const { return 0; }

  // The view model of the screen that contains this one (a child page's parent).
  std::shared_ptr<ZQRViewModel> parentViewModel() const { return m_parentViewModel.lock(); }
  void setParentViewModel(const std::shared_ptr<ZQRViewModel>& parent) { m_parentViewModel = parent; }

 protected:
  // The second construction step. Subclasses call the base first, then build their own
  // commands and state; routed view models pair their class with their screen here.
  virtual void initialize();

 private:
  void runInitialize();

  bool m_shouldFetchLocalDataOnViewDidLoad = true;
  bool m_shouldFetchLocalDataOnInitilize = false;
  bool m_shouldRequestRemoteDataOnViewDidLoad = false;
  bool m_shouldRequestRemoteDataOnFirstViewWillAppear = true;
  bool m_shouldCustomLeftBarButtonItem = true;
  bool m_shouldHideBottomBarWhenPush = true;
  bool m_shouldEnableLoadingView = true;
  bool m_shouldEnableErrorView = true;
  Observable<bool> m_dataEmpty{false};
  bool m_forceGetRemoteData = false;
  Observable<QString> m_title;
  ZQRViewModelServiceProtocol* m_services = nullptr;
  QVariantMap m_params;
  std::optional<ZQRError> m_error;
  std::shared_ptr<ZQRCommand> m_requestRemoteDataCommand;
  std::shared_ptr<ZQRCommand> m_requestLocalDataCommand;
  ui::WeakDelegate<ZQRViewModelDelegate> m_delegate;
  qint64 m_fetchRemoteDataCount = 0;
  std::weak_ptr<ZQRViewModel> m_parentViewModel;
  QString m_madeAs;  // the class name, kept for the line written at destruction
};

}  // namespace zq
