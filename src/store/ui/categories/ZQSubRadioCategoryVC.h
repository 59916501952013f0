#pragma once
// A radio category's screen over its view model (which it owns).
#include "app/ui/ZQBaseVC.h"
#include "store/ui/categories/ZQSubRadioCategoryVM.h"

namespace zq {

class ZQSubRadioCategoryVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQSubRadioCategoryVC(ZQSubRadioCategoryVM* viewModel, QObject* parent = nullptr)
      : ZQBaseVC(parent), m_viewModel(viewModel) {
    if (m_viewModel) m_viewModel->setParent(this);
  }

  ZQSubRadioCategoryVM* viewModel() const { return m_viewModel; }

 private:
  ZQSubRadioCategoryVM* m_viewModel = nullptr;
};

}  // namespace zq
