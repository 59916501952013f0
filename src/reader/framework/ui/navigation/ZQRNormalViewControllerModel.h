#pragma once
// A view model that carries a ready screen which is not a reader screen (the login
// screen), so that it can be presented through the services. The router hands out the
// carried screen itself, every time. The view model keeps the screen alive while no
// controller or view holds it.
#include <QPointer>

#include "platform/ui/ViewController.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRViewModelAttachDataProtocol {
 public:
  virtual ~ZQRViewModelAttachDataProtocol() = default;
  virtual ui::ViewController* attachViewController() const = 0;
};

class ZQRNormalViewControllerModel : public ZQRViewModel, public ZQRViewModelAttachDataProtocol {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRNormalViewControllerModel";

  // None without a screen; otherwise the view model, its class listed with the router.
  static std::shared_ptr<ZQRNormalViewControllerModel> initWithServices(ZQRViewModelServiceProtocol* services,
                                                                        ui::ViewController* viewController);

  ZQRNormalViewControllerModel(Token token, ZQRViewModelServiceProtocol* services, ui::ViewController* viewController);
  ~ZQRNormalViewControllerModel() override;

  QString className() const override { return QString::fromLatin1(kClassName); }
  ui::ViewController* attachViewController() const override { return m_attachViewController.data(); }

 private:
  QPointer<ui::ViewController> m_attachViewController;
};

}  // namespace zq
