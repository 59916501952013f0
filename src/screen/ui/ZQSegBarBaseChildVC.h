#pragma once
// The base of the page screens of a segment-bar paging screen: a list screen that is
// handed a page view model and shows it. One page screen shows different pages over time;
// setViewModel always brings its table back to the top in the content state. Its own
// error and empty views replace the list base's, so the base's state switches act on them.
#include "screen/ui/ZQBaseEntityListVC.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>

namespace zq {

class ZQSegBarBaseChildVC : public ZQBaseEntityListVC, public ZQSegBarBaseChildVMDelegate {
  Q_OBJECT
 public:
  explicit ZQSegBarBaseChildVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  ZQSegBarBaseChildVM* viewModel() const { return m_viewModel; }
  // Subclasses call this first, then reload their table from the page or start its load.
  virtual void setViewModel(ZQSegBarBaseChildVM* viewModel);

  // Made on first access (and then given to the list base in place of its own).
  ZQErrorView* errorView();
  ZQErrorView* emptyView();

 private:
  ZQErrorView* makeStatusView(const QString& message, const QString& detail);
  QPointer<ZQSegBarBaseChildVM> m_viewModel;
  QPointer<ZQErrorView> m_ownError, m_ownEmpty;
};

}  // namespace zq
