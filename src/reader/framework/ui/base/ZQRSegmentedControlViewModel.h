#pragma once
// The view model of a segmented container: its children's view models, in segment order
// (the subclass turns each into a child screen).
#include <QList>
#include <memory>

#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRSegmentedControlViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSegmentedControlViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const QList<std::shared_ptr<ZQRViewModel>>& viewModels() const { return m_viewModels; }
  void setViewModels(const QList<std::shared_ptr<ZQRViewModel>>& viewModels) { m_viewModels = viewModels; }

 private:
  QList<std::shared_ptr<ZQRViewModel>> m_viewModels;
};

}  // namespace zq
