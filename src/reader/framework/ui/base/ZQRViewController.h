#pragma once
// The base of the reader's screens: one screen per view model, which it owns, titled
// with the view model's title.
#include "app/ui/ZQBaseVC.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQRViewController(ZQRViewModel* viewModel, QObject* parent = nullptr);

  ZQRViewModel* viewModel() const { return m_viewModel; }

 private:
  ZQRViewModel* m_viewModel = nullptr;
};

}  // namespace zq
