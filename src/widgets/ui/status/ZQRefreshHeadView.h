#pragma once
// Attaches the pull-down header (target: the delegate's refreshDidBegining) once it has
// both a scroll view and a delegate.
#include "widgets/ui/status/ZQRefreshBaseView.h"

namespace zq {

class ZQRefreshHeadView : public ZQRefreshBaseView {
 public:
  using ZQRefreshBaseView::ZQRefreshBaseView;
  static ZQRefreshHeadView* head();

  void setDelegate(ZQRefreshViewDelegate* delegate, QObject* owner = nullptr) override;
  void setScrollView(ui::ScrollView* scrollView) override;
  // Off hides the header (it stays attached); on shows it.
  void setEnable(bool enable) override;
  void beginRefreshing() override;
  void endRefreshing() override;
  // Takes the header off the stored scroll view (this controller is in no view tree).
  void removeFromSuperview();

 private:
  void attach();
};

}  // namespace zq
