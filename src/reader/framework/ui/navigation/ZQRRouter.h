#pragma once
// The reader's router: which screen belongs to a view model. It keeps the screens'
// constructors by class name and a table from view-model class name to screen class
// name; routed view models register their own pair when they are initialised, under the
// name of the instance's class, so a subclass is routed to the same screen under its own
// name. View models that carry their own screen (ZQRNormalViewControllerModel) are
// listed apart and hand out that screen unchanged. Main thread only.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/ui/ViewController.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"

namespace zq {

class ZQRRouter {
 public:
  // A new screen over the view model, or null when it is not of the screen's kind.
  using Factory = std::function<ui::ViewController*(const std::shared_ptr<ZQRViewModel>&)>;

  static ZQRRouter& shareInstance();

  // Pairs the view-model class `viewModelClass` with the screen class `VC`, made from a
  // `VM`. Only a reader screen and a reader view model are paired; anything else is
  // ignored.
  template <class VC, class VM>
  void bindViewControllerClass(const QString& viewModelClass) {
    if constexpr (std::is_base_of_v<ui::ViewController, VC> && std::is_base_of_v<ZQRViewProtocol, VC> &&
                  std::is_base_of_v<ZQRViewModel, VM>) {
      registerViewControllerClass(QString::fromLatin1(VC::kClassName), [](const std::shared_ptr<ZQRViewModel>& model) {
        auto typed = std::dynamic_pointer_cast<VM>(model);
        return typed ? static_cast<ui::ViewController*>(new VC(typed)) : nullptr;
      });
      bindViewControllerClassWithName(QString::fromLatin1(VC::kClassName), viewModelClass);
    }
  }
  template <class VC>
  void unbindViewControllerClass(const QString& viewModelClass) {
    unbindViewControllerClassWithName(QString::fromLatin1(VC::kClassName), viewModelClass);
  }

  // The screen constructor of a class name (replacing an earlier one).
  void registerViewControllerClass(const QString& viewControllerClass, Factory factory);
  // The table's entry of `modelKey` becomes `viewControllerClass`.
  void bindViewControllerClassWithName(const QString& viewControllerClass, const QString& modelKey);
  // Removes the entry of `modelKey`, if any.
  void unbindViewControllerClassWithName(const QString& viewControllerClass, const QString& modelKey);
  // A view-model class whose instances carry their own screen.
  void bindNormalViewModelClass(const QString& viewModelClass);

  // The attached screen of a view model that carries one (the same object each time);
  // otherwise a new screen of the class the table names, made with the view model (the
  // screen then owns it); null when neither gives one.
  ui::ViewController* viewControllerForViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) const;

  const QHash<QString, QString>& viewModelMapping() const { return m_viewModelMapping; }
  const QStringList& normalViewModelClasses() const { return m_normalViewModelClasses; }

 private:
  ZQRRouter() = default;
  QHash<QString, QString> m_viewModelMapping;
  QStringList m_normalViewModelClasses;
  QHash<QString, Factory> m_viewControllerClasses;
};

}  // namespace zq
