/*
 * Finds the screen for a view model by its class name. A class listed as normal yields the screen
 * it carries; otherwise one table leads from the view-model class to a screen class, and a second
 * from there to the factory that builds it. Both entries must exist before a lookup can succeed.
 */
#include "reader/framework/ui/navigation/ZQRRouter.h"

#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"

namespace zq {

ZQRRouter& ZQRRouter::shareInstance() {
  static ZQRRouter* router = new ZQRRouter;  // for the life of the process
  return *router;
}

void ZQRRouter::registerViewControllerClass(const QString& viewControllerClass, Factory factory) {
  if (viewControllerClass.isEmpty() || !factory) return;
  m_viewControllerClasses.insert(viewControllerClass, std::move(factory));
}

void ZQRRouter::bindViewControllerClassWithName(const QString& viewControllerClass, const QString& modelKey) {
  if (viewControllerClass.isEmpty() || modelKey.isEmpty()) return;
  // Inserting replaces an earlier pair for the same key, while several view-model classes may
  // share one screen class.
  m_viewModelMapping.insert(modelKey, viewControllerClass);
}

// The key alone decides what is removed; the screen class name is not compared.
void ZQRRouter::unbindViewControllerClassWithName(const QString&, const QString& modelKey) {
  m_viewModelMapping.remove(modelKey);
}

void ZQRRouter::bindNormalViewModelClass(const QString& viewModelClass) {
  if (!viewModelClass.isEmpty() && !m_normalViewModelClasses.contains(viewModelClass))
    m_normalViewModelClasses.append(viewModelClass);
}

ui::ViewController* ZQRRouter::viewControllerForViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) const {
  if (!viewModel) return nullptr;
  const QString name = viewModel->className();
  // Carried screens take precedence over the table. A listed class that lacks the attach interface
  // falls through to it.
  if (m_normalViewModelClasses.contains(name)) {
    if (const auto* attached = dynamic_cast<const ZQRViewModelAttachDataProtocol*>(viewModel.get()))
      return attached->attachViewController();
  }
  const auto entry = m_viewModelMapping.constFind(name);
  if (entry == m_viewModelMapping.cend()) return nullptr;
  const auto factory = m_viewControllerClasses.constFind(*entry);
  // The factory can return null too, when the view model is not of the type its screen expects.
  return factory == m_viewControllerClasses.cend() ? nullptr : (*factory)(viewModel);
}

}  // namespace zq
