/*
 * Supplies the free-read list by passing cache reads and page requests on to m_list, and strips
 * one tag from the books' tag strings.
 */
#include "pay/ui/ZQVipDiscountBookVM.h"

#include "data/ZQSimpleDBCache.h"

namespace zq {

namespace {
const QString kTypes = QStringLiteral("[20]");
constexpr qint64 kVipDiscountBookVMPageSize = 20;
const QString kFreeTag = QStringLiteral("限免");
}  // namespace

// m_list gets three functions: one that builds a request for 20 books, one that takes the books
// out of a reply, and dataSourceWithBooks, which cleans them.
ZQVipDiscountBookVM::ZQVipDiscountBookVM(QObject* parent)
    : ZQVipListVM(parent),
      m_list([] { return ZQRRecommendVipBookListApi::initWithTypes(kTypes, QString(QLatin1String("")), kVipDiscountBookVMPageSize); },
             [](const ZQRRecommendVipBookListApi& api) { return api.recommandVipReadBooks; }, &dataSourceWithBooks) {
  m_list.firstPageSetsHasMoreData = true;
}

QString ZQVipDiscountBookVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQVipDiscountBookVM"));
}

// The list holds pointers, so editing adTags changes the records themselves, and the returned list
// refers to those same records.
ZQList<ZQRRecommendBook> ZQVipDiscountBookVM::dataSourceWithBooks(ZQList<ZQRRecommendBook> books) {
  const QString withSeparatorAfter = kFreeTag + QLatin1Char(',');
  const QString withSeparatorBefore = QLatin1Char(',') + kFreeTag;
  for (const auto& book : books) {
    if (!book) continue;
    QString& tags = book->adTags;
    // The forms with a comma are tried first, so that a separator goes with the tag: "A,限免,B"
    // becomes "A,B" and "A,限免" becomes "A". Testing the bare tag first would leave "A,,B" and
    // "A,". A string with nothing but the tag ends up empty.
    if (tags.contains(withSeparatorAfter)) tags.remove(withSeparatorAfter);
    else if (tags.contains(withSeparatorBefore)) tags.remove(withSeparatorBefore);
    else if (tags.contains(kFreeTag)) tags.remove(kFreeTag);
  }
  return books;
}

std::optional<QJsonValue> ZQVipDiscountBookVM::getObjectFromCache() { return m_list.readCache(*this, cacheKey()); }

void ZQVipDiscountBookVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  m_list.requestFirstPage(*this, cacheKey(), vipListReport(this, std::move(success), std::move(failure)));
}

void ZQVipDiscountBookVM::requestMoreBookListWithSuccessBlock(Success success, Failure failure) {
  m_list.requestNextPage(vipListReport(this, std::move(success), std::move(failure)));
}

}  // namespace zq
