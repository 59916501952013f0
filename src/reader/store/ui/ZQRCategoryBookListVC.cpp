/*
 * Wraps the generic book list in a container that takes its frame from its own bounds. viewDidLoad
 * builds the inner screen once, sets its top inset by how the container is shown, and subscribes
 * to the view model's list. From then on list assignments reach the inner screen through
 * loadWithViewModel. The placement numbers for error and loading views come from one width table.
 */
#include "reader/store/ui/ZQRCategoryBookListVC.h"

#include <QPointer>

#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {
// The height the error and loading views are placed from, by the screen's width.
double zqrCategoryBookListPlacement() {
  const double width = Device::profile().screenSize().width();
  if (width <= 320) return 280;
  if (width <= 375) return 350;
  return 400;
}
}  // namespace

ZQRCategoryBookListVC::ZQRCategoryBookListVC(std::shared_ptr<ZQRCategoryBookListVM> viewModel, QObject* parent)
    : ZQRViewController(viewModel, parent) {
  if (viewModel) viewModel->setDelegate(this, this);
}

bool ZQRCategoryBookListVC::isPushedAlone() const {
  return qobject_cast<ui::NavigationController*>(parentViewController()) != nullptr;
}

void ZQRCategoryBookListVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  const auto vm = model();
  if (!vm) return;
  const bool alone = isPushedAlone();
  setHideZqrNavigationBar(!alone);
  view()->setClipsToBounds(true);
  // The base's viewDidLoad runs first, and the picture is hidden even before an error is shown, so
  // the error view keeps its text alone.
  zqr_ErrorView(view())->errorImageView()->setHidden(true);

  // Stays null when there is no view model, because of the return above; the other methods check
  // for that.
  m_bookListVC = new ZQRGeneralBookListVC(vm->generalListVM().get(), this);
  m_bookListVC->setHideZqrNavigationBar(true);
  addChildViewController(m_bookListVC);
  view()->addSubview(m_bookListVC->view());
  m_bookListVC->view()->setFrame(view()->bounds());
  m_bookListVC->didMoveToParentViewController(this);
  // Pushed alone, the screen's own bar lies over the top of the list, which starts below
  // it; embedded, there is no bar to leave room for.
  const double barHeight = alone ? kZqrNavigationBarHeight : 0;
  m_bookListVC->tableView()->setContentInset(ui::EdgeInsets{barHeight, 0, 0, 0});
  // The inset alone does not fix where the list starts: at offset 0 the first row would lie under
  // the bar, so the offset is moved up by the same height.
  m_bookListVC->tableView()->setContentOffset(QPointF(0, -barHeight));

  QPointer<ZQRCategoryBookListVC> self(this);
  // Every assignment counts, even of the list object already shown, since its rows may have been
  // replaced.
  vm->generalListVM().observe(
      this, [self](const std::shared_ptr<ZQRGeneralBookListVM>& list, const std::shared_ptr<ZQRGeneralBookListVM>&) {
        if (self && self->m_bookListVC) self->m_bookListVC->loadWithViewModel(list);
      },
      int(ObserveOption::EveryAssignment));
}

void ZQRCategoryBookListVC::viewWillLayoutSubviews() {
  ZQRViewController::viewWillLayoutSubviews();
  if (m_bookListVC) m_bookListVC->view()->setFrame(view()->bounds());
}

void ZQRCategoryBookListVC::bindViewModel() {
  ZQRViewController::bindViewModel();
  if (const auto vm = model(); vm && m_bookListVC) m_bookListVC->loadWithViewModel(vm->generalListVM().get());
}

ui::EdgeInsets ZQRCategoryBookListVC::errorViewInsets() const {
  // On a 375-point screen this is -(350 + 50) = -400.
  return ui::EdgeInsets{-(zqrCategoryBookListPlacement() + 50), 0, 0, 0};
}

// On a 375-point screen this is 50 - 350 / 2 = -125, on a 320-point one 50 - 140 = -90.
double ZQRCategoryBookListVC::loadingViewCenterTopMargin() const { return 50 - zqrCategoryBookListPlacement() / 2; }

QList<ui::View*> ZQRCategoryBookListVC::zqr_needHiddenViews() {
  if (!m_bookListVC) return {};
  return {m_bookListVC->view()};
}

}  // namespace zq
