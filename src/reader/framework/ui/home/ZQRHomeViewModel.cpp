/*
 * Builds the reader home's two child view models and the command that opens the book search. The
 * children are created with the parent's own services, so what they open goes through the same
 * navigation.
 */
#include "reader/framework/ui/home/ZQRHomeViewModel.h"

#include "reader/bookshelf/ui/ZQRBookShelfViewModel.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/store/ui/ZQRBookStoreViewModel.h"
#include "reader/store/ui/ZQRSearchViewModel.h"

namespace zq {

void ZQRHomeViewModel::initialize() {
  ZQRSegmentedControlViewModel::initialize();
  auto shelf = ZQRViewModel::create<ZQRBookShelfViewModel>(services());
  auto store = ZQRViewModel::create<ZQRBookStoreViewModel>(services());
  setShouldCustomLeftBarButtonItem(true);
  // Initialisation writes 0 over any earlier value, so another enter type has to be set after it.
  m_enterType = 0;
  setViewModels({shelf, store});
}

const std::shared_ptr<ZQRCommand>& ZQRHomeViewModel::goToSearchCommand() {
  if (!m_goToSearchCommand) {
    // The view model owns the command, so a strong pointer in the handler would keep both alive
    // forever.
    std::weak_ptr<ZQRViewModel> weak = weak_from_this();
    m_goToSearchCommand = ZQRCommand::initWithConsumeHandler([weak](const QVariant&, ZQRCommand::Completion done) {
      if (const auto self = weak.lock()) {
        // A new search every time.
        auto search = ZQRViewModel::create<ZQRSearchViewModel>(self->services());
        if (self->services()) self->services()->pushViewModel(search, true);
      }
      // Completion is reported even when the view model is already gone, so the execution still
      // ends.
      done({}, QVariant());
    });
  }
  return m_goToSearchCommand;
}

}  // namespace zq
