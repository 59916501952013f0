#include "reader/framework/ui/base/ZQRViewController.h"

namespace zq {

ZQRViewController::ZQRViewController(ZQRViewModel* viewModel, QObject* parent) : ZQBaseVC(parent), m_viewModel(viewModel) {
  if (!m_viewModel) m_viewModel = new ZQRViewModel(nullptr);
  m_viewModel->setParent(this);
  setTitle(m_viewModel->title());
  setHidesBottomBarWhenPushed(m_viewModel->shouldHideBottomBarWhenPush());
}

}  // namespace zq
