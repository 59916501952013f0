/*
 * Supplies the audiobook list of one server type by passing cache reads, first-page and next-page
 * requests on to m_list.
 */
#include "pay/ui/ZQVipBookVM.h"

#include "models/ZQCustomCategory.h"

namespace zq {

namespace {
constexpr qint64 kVipBookVMPageSize = 20;

}  // namespace

// Type 1 becomes server type 3 and every other value becomes 2. m_subCatoryID is declared before
// m_list in the class, so it is already set when the lambda captures it; swapping the two members
// would break that.
ZQVipBookVM::ZQVipBookVM(qint64 vipBookType, QObject* parent)
    : ZQVipListVM(parent),
      m_subCatoryID(vipBookType == 1 ? 3 : 2),
      m_list([type = m_subCatoryID] { return ZQVIPRecommandBookApi::initWithType(type, 0, 1, 1, kVipBookVMPageSize); },
             [](const ZQVIPRecommandBookApi& api) { return api.recommandVipBooks; }) {}

// The server type in the key keeps the two lists apart: type 1 is stored under "ZQVipBookVM_id3".
QString ZQVipBookVM::cacheKey() const { return QStringLiteral("ZQVipBookVM_id%1").arg(m_subCatoryID); }

std::optional<QJsonValue> ZQVipBookVM::getObjectFromCache() { return m_list.readCache(*this, cacheKey()); }

void ZQVipBookVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  m_list.requestFirstPage(*this, cacheKey(), vipListReport(this, std::move(success), std::move(failure)));
}

void ZQVipBookVM::requestMoreBookListWithSuccessBlock(Success success, Failure failure) {
  m_list.requestNextPage(vipListReport(this, std::move(success), std::move(failure)));
}

}  // namespace zq
