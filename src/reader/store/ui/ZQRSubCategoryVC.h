#pragma once
// The sub-category screen: under the reader bar a one-line header naming the current
// choice; a tap on it, or pulling the list down, unfolds the filter panel of three rows
// (sub-category, state, order), and scrolling the list up folds it again. Below header and
// panel the category book list, whose view model the screen's view model owns and
// re-targets on every filter change. The header and the panel are built once, when the
// sub-categories are first known.
#include <QPointer>

#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"

namespace zq {

class ZQRCategoryBookListVC;
class ZQRMutableFilterSelectView;
class ZQRSubCategoryHeaderView;

class ZQRSubCategoryVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSubCategoryVC";
  static constexpr double kTopInset = 64;
  static constexpr double kHeaderHeight = 36;
  static constexpr double kFoldDuration = 0.3;
  // How far the list must move (up to fold, down to unfold) before the panel follows.
  static constexpr double kScrollThreshold = 5;

  explicit ZQRSubCategoryVC(std::shared_ptr<ZQRSubCategoryVM> viewModel, QObject* parent = nullptr);
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRSubCategoryVM> model() const { return viewModelAs<ZQRSubCategoryVM>(); }

  ZQRMutableFilterSelectView* filterView() const;
  ZQRCategoryBookListVC* subListVC() const;
  ZQRSubCategoryHeaderView* headerView() const;
  bool forceShowHeaderView() const { return m_forceShowHeaderView; }
  // The panel is folded exactly while the header shows.
  bool isFolded() const;

  void createContentView() override;
  ui::EdgeInsets contentInsets() const override { return ui::EdgeInsets{kTopInset, 0, 0, 0}; }
  QList<ui::View*> zqr_needHiddenViews() override;

  void showFilterView();
  void dismissFilterViewWithAnimation(bool animated);

 private:
  void buildViews(const QList<QStringList>& titles);
  // The panel's top at `top` below the view's, the list under it.
  void placePanel(double top);
  void listDidScroll(const QPointF& offset);

  QPointer<ZQRMutableFilterSelectView> m_filterView;
  QPointer<ZQRCategoryBookListVC> m_subListVC;
  QPointer<ZQRSubCategoryHeaderView> m_headerView;
  bool m_forceShowHeaderView = false;
};

}  // namespace zq
