#pragma once
// Attaches the load-more footer (target: the delegate's refreshDidBegining) once it has
// both a scroll view and a delegate, and turns the more flag into the no-more-data state.
#include "widgets/ui/status/ZQRefreshBaseView.h"

namespace zq {

class ZQRefreshTailView : public ZQRefreshBaseView {
 public:
  using ZQRefreshBaseView::ZQRefreshBaseView;
  static ZQRefreshTailView* tail();

  void setDelegate(ZQRefreshViewDelegate* delegate, QObject* owner = nullptr) override;
  void setScrollView(ui::ScrollView* scrollView) override;
  // Off hides the footer (it stays attached); on shows it.
  void setEnable(bool enable) override;
  // On: back from no-more-data to idle; off: into no-more-data.
  void setMore(bool more) override;
  void beginRefreshing() override;
  void endRefreshing() override;
  void removeFromSuperview();

 private:
  void attach();
};

}  // namespace zq
