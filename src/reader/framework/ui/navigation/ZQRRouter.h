#pragma once
// The reader's router: which screen belongs to a view model, by the view model's class.
// Routed view models register their own pair when they are made; pushing a view model
// through the services asks the router for a new screen over it.
#include <QHash>
#include <QString>
#include <functional>

namespace zq {

class ZQRViewController;
class ZQRViewModel;

class ZQRRouter {
 public:
  using Factory = std::function<ZQRViewController*(ZQRViewModel*)>;

  static ZQRRouter& shareInstance();

  // Pairs the view-model class `VM` with the screen `VC` (made with the view model),
  // replacing an earlier pair of that class.
  template <class VC, class VM>
  void bindViewControllerClass() {
    bindViewControllerFactory(QString::fromLatin1(VM::staticMetaObject.className()),
                              [](ZQRViewModel* model) -> ZQRViewController* { return new VC(static_cast<VM*>(model)); });
  }
  void bindViewControllerFactory(const QString& viewModelClass, Factory factory);
  void unbindViewModelClass(const QString& viewModelClass);
  bool isBound(const QString& viewModelClass) const { return m_viewModelMapping.contains(viewModelClass); }

  // A new screen over `viewModel` (which it then owns), or null when its class has none.
  ZQRViewController* viewControllerForViewModel(ZQRViewModel* viewModel) const;

 private:
  ZQRRouter() = default;
  QHash<QString, Factory> m_viewModelMapping;
};

}  // namespace zq
