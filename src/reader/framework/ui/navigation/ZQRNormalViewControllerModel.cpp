/*
 * Wraps a ready screen in a view model so that the router can hand it out like a routed one.
 */
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"

namespace zq {

std::shared_ptr<ZQRNormalViewControllerModel> ZQRNormalViewControllerModel::initWithServices(
    ZQRViewModelServiceProtocol* services, ui::ViewController* viewController) {
  if (!viewController) return nullptr;
  auto model = create<ZQRNormalViewControllerModel>(services, viewController);
  // The router looks for an attached screen only in classes listed by name. Repeated calls are
  // harmless, as it lists a name once.
  ZQRRouter::shareInstance().bindNormalViewModelClass(model->className());
  return model;
}

ZQRNormalViewControllerModel::ZQRNormalViewControllerModel(Token token, ZQRViewModelServiceProtocol* services,
                                                           ui::ViewController* viewController)
    : ZQRViewModel(token, services), m_attachViewController(viewController) {}

// Deletes the screen only while it has no parent and is not being presented. If it was destroyed
// earlier, the guarded pointer is already null.
ZQRNormalViewControllerModel::~ZQRNormalViewControllerModel() {
  // Kept alive while nothing else holds it.
  if (m_attachViewController && !m_attachViewController->parent() && !m_attachViewController->presentingViewController())
    delete m_attachViewController.data();
}

}  // namespace zq
