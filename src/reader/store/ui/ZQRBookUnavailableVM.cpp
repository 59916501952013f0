/*
 * Prepares the related-books grid for a taken-down book and ties this view model's class name to
 * its page in the router. A remote fetch only passes on to the grid's own command.
 */
#include "reader/store/ui/ZQRBookUnavailableVM.h"

#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/reading/ui/ZQRReadRecommendGridVM.h"
#include "reader/store/ui/ZQRBookUnavailableVC.h"

namespace zq {

ZQRBookUnavailableVM::ZQRBookUnavailableVM(Token token, ZQRViewModelServiceProtocol* services,
                                           const QVariantMap& params)
    : ZQRViewModel(token, services, params) {
  if (params.contains(kZQRDataIdKey)) m_bookId = params.value(kZQRDataIdKey).toLongLong();
  // Must follow the reading of m_bookId, which the grid takes from these params; without a dataId
  // it is 0.
  m_endPageRecommendVM = ZQRViewModel::create<ZQRReadRecommendGridVM>(services, QVariantMap{{kZQRDataIdKey, m_bookId}});
}

void ZQRBookUnavailableVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookUnavailableVC, ZQRBookUnavailableVM>(className());
}

void ZQRBookUnavailableVM::fetchRemoteData(const QVariant&, ZQRCommand::Completion) {
  if (m_endPageRecommendVM) m_endPageRecommendVM->fetchReommendBookCommand()->execute();
}

}  // namespace zq
