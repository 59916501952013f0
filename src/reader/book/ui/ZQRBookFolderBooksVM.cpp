/*
 * Takes the list id from the parameters, registers the list's screen with the router and gives the
 * list its own cache key.
 */
#include "reader/book/ui/ZQRBookFolderBooksVM.h"

#include "data/ZQSimpleDBCache.h"
#include "reader/book/ui/ZQRBookFolderBooksVC.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"

namespace zq {

ZQRBookFolderBooksVM::ZQRBookFolderBooksVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRCategoryBookHostVM(token, services, params), m_bookFolderId(params.value(kZQRDataIdKey).toLongLong()) {}

void ZQRBookFolderBooksVM::initialize() {
  ZQRCategoryBookHostVM::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRBookFolderBooksVC, ZQRBookFolderBooksVM>(className());
}

// The list id keeps lists apart: list 5 uses the seed "ZQRBookFolderBooksVM_id5". Without it they
// would share one cached page.
QString ZQRBookFolderBooksVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("%1_id%2").arg(className()).arg(m_bookFolderId));
}

}  // namespace zq
