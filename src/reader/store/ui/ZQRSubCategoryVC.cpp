/*
 * Slides a filter panel in and out above a book list, with a header standing in for the panel
 * while it is folded. The views are built when the view model first publishes names; after that a
 * tap on the header or the list's scroll offset leads to showFilterView or
 * dismissFilterViewWithAnimation. Both switch the header's visibility, which is the fold state
 * itself, and move panel and list together through placePanel.
 */
#include "reader/store/ui/ZQRSubCategoryVC.h"

#include <limits>

#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/store/ui/ZQRCategoryBookListVC.h"
#include "reader/store/ui/ZQRCategoryBookListVM.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRMutableFilterSelectView.h"
#include "reader/store/ui/ZQRSubCategoryHeaderView.h"

namespace zq {

ZQRSubCategoryVC::ZQRSubCategoryVC(std::shared_ptr<ZQRSubCategoryVM> viewModel, QObject* parent)
    : ZQRViewController(std::move(viewModel), parent) {}

ZQRMutableFilterSelectView* ZQRSubCategoryVC::filterView() const { return m_filterView; }
ZQRCategoryBookListVC* ZQRSubCategoryVC::subListVC() const { return m_subListVC; }
ZQRSubCategoryHeaderView* ZQRSubCategoryVC::headerView() const { return m_headerView; }

bool ZQRSubCategoryVC::isFolded() const { return m_headerView && !m_headerView->isHidden(); }

void ZQRSubCategoryVC::createContentView() {
  ZQRViewController::createContentView();
  const auto vm = model();
  if (!vm) return;
  QPointer<ZQRSubCategoryVC> self(this);
  vm->subCategoryNames().observe(
      this,
      [self](const QList<QStringList>& titles, const QList<QStringList>&) {
        // The panel's presence guards against a second build, so names published later leave the
        // existing panel as it is.
        if (self && !self->m_filterView && !titles.isEmpty()) self->buildViews(titles);
      },
      int(ObserveOption::Initial));
  vm->defaultSelectIndex().observe(
      this,
      [self](const qint64& index, const qint64&) {
        // An index that arrives before the panel exists is dropped; the view model therefore
        // publishes the names first and the index after them.
        if (self && self->m_filterView) self->m_filterView->setSelectIndexs({index});
      },
      int(ObserveOption::EveryAssignment));
}

void ZQRSubCategoryVC::buildViews(const QList<QStringList>& titles) {
  const auto vm = model();
  const double width = Device::profile().screenSize().width();
  const double height = Device::profile().screenSize().height();

  m_filterView = new ZQRMutableFilterSelectView(titles, QSizeF(width, std::numeric_limits<float>::max()));
  m_filterView->setBackgroundColor(zqrColorFFFFFF());
  m_filterView->setDidChangeFilterCommand(vm->didChangeFilterCommand());
  view()->addSubview(m_filterView);

  m_subListVC = new ZQRCategoryBookListVC(vm->subListVM(), this);
  addChildViewController(m_subListVC);
  view()->addSubview(m_subListVC->view());
  m_subListVC->view()->setFrame(QRectF(0, kTopInset + kHeaderHeight, width, height - kTopInset - kHeaderHeight));
  m_subListVC->didMoveToParentViewController(this);
  if (ZQRGeneralBookListVC* list = m_subListVC->bookListVC()) {
    QPointer<ZQRSubCategoryVC> self(this);
    list->tableView()->observeContentOffset(this, [self](const QPointF&, const QPointF& offset) {
      if (self) self->listDidScroll(offset);
    });
  }

  // Added after the panel, so it lies on top of it and covers the 36-point strip of the folded
  // panel that still reaches below the top inset.
  m_headerView = new ZQRSubCategoryHeaderView;
  m_headerView->setBackgroundColor(zqrColorFFFFFF());
  m_headerView->setFrame(QRectF(0, kTopInset, width, kHeaderHeight));
  m_headerView->setTitle(vm->subCategoryAndSortString().get());
  view()->addSubview(m_headerView);
  QPointer<ZQRSubCategoryVC> self(this);
  vm->subCategoryAndSortString().observe(this, [self](const QString& text, const QString&) {
    if (self && self->m_headerView) self->m_headerView->setTitle(text);
  });
  auto* tap = new ui::TapGestureRecognizer(m_headerView);
  tap->addTarget([self](ui::GestureRecognizer* g) {
    if (!self || g->state() != ui::GestureState::Ended) return;
    // Set before unfolding: the list's offset may still be beyond the threshold, and listDidScroll
    // would fold the panel again while it slides in. The end of the animation clears it.
    self->m_forceShowHeaderView = true;
    self->showFilterView();
  });
  m_headerView->addGestureRecognizer(tap);

  // The screen starts folded. This comes last because it does nothing until both panel and header
  // exist.
  dismissFilterViewWithAnimation(false);
}

void ZQRSubCategoryVC::placePanel(double top) {
  if (!m_filterView) return;
  const double width = m_filterView->frame().width();
  m_filterView->setFrame(QRectF(0, top, width, m_filterView->frame().height()));
  if (m_subListVC) {
    QRectF list = m_subListVC->view()->frame();
    // The list is moved, not resized, so its top stays on the panel's lower edge at any position.
    list.moveTop(m_filterView->frame().bottom());
    m_subListVC->view()->setFrame(list);
  }
}

void ZQRSubCategoryVC::showFilterView() {
  if (!m_filterView || !m_headerView) return;
  m_headerView->setHidden(true);
  QPointer<ZQRSubCategoryVC> self(this);
  ui::Animator::animate(
      kFoldDuration, [self] { if (self) self->placePanel(kTopInset); },
      [self](bool) {
        if (self) self->m_forceShowHeaderView = false;
      });
}

void ZQRSubCategoryVC::dismissFilterViewWithAnimation(bool animated) {
  if (!m_filterView || !m_headerView) return;
  // Switched before the animation starts, so that scroll events arriving meanwhile already see the
  // folded state and start no second fold.
  m_headerView->setHidden(false);
  // A 120-point panel goes to 64 − 120 + 36 = −20 and ends at 100, exactly where the header ends
  // and the list begins.
  const double top = kTopInset - m_filterView->frame().height() + kHeaderHeight;
  QPointer<ZQRSubCategoryVC> self(this);
  if (animated) ui::Animator::animate(kFoldDuration, [self, top] { if (self) self->placePanel(top); });
  else ui::Animator::performWithoutAnimation([this, top] { placePanel(top); });
}

void ZQRSubCategoryVC::listDidScroll(const QPointF& offset) {
  ZQRGeneralBookListVC* list = m_subListVC ? m_subListVC->bookListVC() : nullptr;
  if (!list) return;
  const double y = offset.y();
  // Offsets from −5 to 5 change nothing, which keeps small movements from toggling the panel. A
  // list that is still coasting does not fold it either.
  if (y > kScrollThreshold && !isFolded() && !m_forceShowHeaderView && !list->tableView()->isDecelerating())
    dismissFilterViewWithAnimation(true);
  else if (isFolded() && y < -kScrollThreshold)
    showFilterView();
}

QList<ui::View*> ZQRSubCategoryVC::zqr_needHiddenViews() {
  QList<ui::View*> views;
  // The loaded check comes first so that asking for the view does not create it just to hide it.
  if (m_subListVC && m_subListVC->isViewLoaded()) views << m_subListVC->view();
  if (m_headerView) views << m_headerView;
  if (m_filterView) views << m_filterView;
  return views;
}

}  // namespace zq
