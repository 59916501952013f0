/*
 * Builds a page filled by one prompt cell and decides where leaving it leads. viewDidLoad binds
 * the model's related books to the cell, and each layout pass fits it to the view again. The
 * prompt's return button and the custom back button both end in popTopBookStoreVC, which looks for
 * the reader home before choosing how to pop.
 */
#include "reader/store/ui/ZQRBookUnavailableVC.h"

#include <QPointer>

#include "platform/ui/NavigationController.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "screen/ui/NavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

// The keeper the reader's screens go through: the one the services reach, else the
// application's.
ZQRBookStoreNavigationControllerStacks* zqrUnavailableStacks(ZQRViewModelServiceProtocol* services) {
  // Null services fail the cast, so they end at the application's keeper too.
  if (auto* impl = dynamic_cast<ZQRViewModelServicesImpl*>(services))
    if (auto* stacks = dynamic_cast<ZQRBookStoreNavigationControllerStacks*>(impl->navigationStacks())) return stacks;
  return ZQShell::shared().readerNavigationStacks();
}

// Matches by class name through Qt's meta-object, so a subclass of the home counts as well; a null
// controller or an empty stack gives false.
bool zqrHoldsReaderHome(ui::NavigationController* nav) {
  if (!nav) return false;
  for (ui::ViewController* screen : nav->viewControllers())
    if (screen->inherits("zq::ZQRHomeViewController")) return true;
  return false;
}
}  // namespace

void ZQRBookUnavailableVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  view()->setBackgroundColor(style::kPageBackground);
  m_cell = new ZQRReaderPromptCell(QRectF());
  m_cell->setVisibleMode(kPromptVisibleMode);
  m_cell->setType(ZQRReaderPromptCellType::bookUnavailable());
  m_cell->setDelegate(this, this);
  if (const auto vm = model()) m_cell->bindData(vm->endPageRecommendVM());
  view()->addSubview(m_cell);
  m_cell->setFrame(view()->bounds());
  m_cell->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  m_cell->setupAppearance();
}

void ZQRBookUnavailableVC::viewWillLayoutSubviews() {
  ZQRViewController::viewWillLayoutSubviews();
  // m_cell is null until viewDidLoad has made it.
  if (m_cell) m_cell->setFrame(view()->bounds());
}

void ZQRBookUnavailableVC::createContentView() {
  ZQRViewController::createContentView();
  if (!viewModel()->shouldCustomLeftBarButtonItem()) return;
  // The command may outlive the page: the pointer is null then, and done still runs so the command
  // ends.
  QPointer<ZQRBookUnavailableVC> self(this);
  ZQRCommand::attach(customBackButtonItem(this), ZQRCommand::initWithConsumeHandler([self](const QVariant&, auto done) {
                       if (self) self->popTopBookStoreVC();
                       done({}, QVariant());
                     }));
}

// Only the first navigation controller is searched; a home held by a second one still leads to the
// plain pop below.
void ZQRBookUnavailableVC::popTopBookStoreVC() {
  ZQRViewModelServiceProtocol* services = viewModel()->services();
  ZQRBookStoreNavigationControllerStacks* stacks = zqrUnavailableStacks(services);
  const QList<ui::NavigationController*> navs = stacks ? stacks->navigationControllers() : QList<ui::NavigationController*>();
  if (!navs.isEmpty() && zqrHoldsReaderHome(navs.first())) {
    stacks->popViewToBookStore();
    return;
  }
  // No reader home to go back to: this page goes, so the user is not left on it.
  if (services)
    services->popViewModelAnimated(true);
  else if (navigationController())
    navigationController()->popViewController(true);
}

}  // namespace zq
