/*
 * Fetches the books related to one book and publishes them as a grid view model through
 * `m_subViewModel`. `initialize` sets up two commands, one that runs the fetch and one that opens
 * the detail page of a tapped book; the second is passed on to the grid when it is built. The
 * running request is remembered so that the fetch command can stop it.
 */
#include "reader/reading/ui/ZQRReadRecommendGridVM.h"

#include <QPointer>

#include "reader/book/ZQREntityRelationRecommendApi.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/framework/ui/base/ZQRItemViewModel.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/book/ui/ZQRBookDetailVM.h"

namespace zq {

ZQRReadRecommendGridVM::ZQRReadRecommendGridVM(Token token, ZQRViewModelServiceProtocol* services,
                                               const QVariantMap& params)
    : ZQRViewModel(token, services, params) {
  // Without the key `m_bookId` keeps its initial value instead of being overwritten with 0.
  if (params.contains(kZQRDataIdKey)) m_bookId = params.value(kZQRDataIdKey).toLongLong();
}

void ZQRReadRecommendGridVM::initialize() {
  ZQRViewModel::initialize();
  // A QPointer turns null when the model is destroyed, so the command handlers can outlive it and
  // must test it on each call.
  QPointer<ZQRReadRecommendGridVM> self(this);
  m_fetchReommendBookCommand = ZQRCommand::initWithConsumeHandler(
      [self](const QVariant&, ZQRCommand::Completion completion) {
        if (self) self->fetch(std::move(completion));
      },
      [self] {
        if (!self) return;
        // The model does not own the request: once it has been released the lock yields null and
        // there is nothing to stop.
        if (const auto request = self->m_request.lock()) request->stop();
      });
  // Captured as a raw pointer, so the services object must outlive this command.
  ZQRViewModelServiceProtocol* navigation = services();
  m_didClickedRecommendBookCommand = ZQRCommand::initWithConsumeHandler([navigation](const QVariant& input, auto) {
    const auto item = input.value<std::shared_ptr<ZQRItemViewModel>>();
    // Items without an "entityId" are ignored; otherwise the missing value would convert to 0 and
    // open a detail page for book 0.
    if (!item || !navigation || !item->data().contains(QStringLiteral("entityId"))) return;
    const QVariantMap params{{kZQRDataIdKey, item->data().value(QStringLiteral("entityId")).toLongLong()}};
    navigation->pushViewModel(ZQRViewModel::create<ZQRBookDetailVM>(navigation, params), true);
  });
}

void ZQRReadRecommendGridVM::fetch(ZQRCommand::Completion completion) {
  // Once a grid exists it is kept and no further request is sent. An empty or failed result leaves
  // none, so a later run asks the service again.
  if (m_subViewModel.get()) return;
  auto api = ZQREntityRelationRecommendApi::initWithTpye(kRelatedType, m_bookId, kRelatedSize);
  auto parser = std::make_shared<ZQREntityRelationRecommendParser>();
  m_request = api;
  QPointer<ZQRReadRecommendGridVM> self(this);
  api->startWithParse(
      parser,
      [self, parser, completion](ZQRRequest&) {
        // The model may be gone by the time the reply arrives; the grid is then skipped, but the
        // completion below still runs.
        if (self) {
          ZQRStoreBooks books;
          for (const QVariant& v : parser->datas())
            if (const auto entity = v.value<ZQRRelationRecommendEntityPtr>())
              books.append(std::static_pointer_cast<const ZQRModel>(entity));
          std::shared_ptr<ZQRBookCollectionVM> grid;
          // With no usable books the published value is a null grid, not an empty one, so
          // observers must accept null.
          if (!books.isEmpty()) {
            grid = ZQRViewModel::create<ZQRBookCollectionVM>(self->services());
            grid->setDidClickCommand(self->m_didClickedRecommendBookCommand);
            grid->setBooks(books);
          }
          self->m_subViewModel.set(grid);
        }
        completion({}, QVariant());
      },
      [completion](ZQRRequest& request) { completion(request.error(), QVariant()); });
}

}  // namespace zq
