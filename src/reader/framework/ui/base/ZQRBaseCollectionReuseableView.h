/*
 * Keeps the view model it is bound to and hands it back on request; it draws nothing itself, so
 * showing the model's content is left to subclasses.
 */
#pragma once
// The base of the reader's grid header and footer views: they show a view model.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/framework/ui/base/ZQRViewProtocol.h"

namespace zq {

class ZQRBaseCollectionReuseableView : public ui::CollectionReusableView, public ZQRReactiveView<ZQRViewModel> {
  Q_OBJECT
 public:
  explicit ZQRBaseCollectionReuseableView(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr)
      : ui::CollectionReusableView(reuseIdentifier, parent) {}

  static QString cellIdentifier() { return QStringLiteral("ZQRBaseCollectionReuseableView"); }
  static QString nibFileName() { return cellIdentifier(); }

  // Each bind replaces the previous model, null included. Shared ownership keeps the model alive
  // until the next bind or the view's end.
  void bindViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) override { m_reuseViewModel = viewModel; }
  const std::shared_ptr<ZQRViewModel>& reuseViewModel() const { return m_reuseViewModel; }

 private:
  std::shared_ptr<ZQRViewModel> m_reuseViewModel;
};

}  // namespace zq
