/*
 * Adapts the category book list to one author: the id from the parameters picks the query and the
 * cache key.
 */
#include "reader/book/ui/ZQRAuthorBooksVM.h"

#include "data/ZQSimpleDBCache.h"
#include "reader/book/ui/ZQRAuthorBooksVC.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"

namespace zq {

ZQRAuthorBooksVM::ZQRAuthorBooksVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRCategoryBookHostVM(token, services, params), m_authorID(params.value(kZQRDataIdKey).toLongLong()) {}

void ZQRAuthorBooksVM::initialize() {
  ZQRCategoryBookHostVM::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRAuthorBooksVC, ZQRAuthorBooksVM>(className());
}

QString ZQRAuthorBooksVM::cacheKey() const {
  // Author 7 gives the seed "ZQRAuthorBooksVM_id7", so two authors never share a seed.
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("%1_id%2").arg(className()).arg(m_authorID));
}

std::shared_ptr<ZQRGeneralBookListVM> ZQRAuthorBooksVM::dataSourceWithBooks(const QList<ZQRBookOfCategoryPtr>& books) {
  // The list is const but its elements are pointers, so this changes the records for every holder.
  for (const auto& book : books) book->author.clear();
  return ZQRCategoryBookHostVM::dataSourceWithBooks(books);
}

}  // namespace zq
