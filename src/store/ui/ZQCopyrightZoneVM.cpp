/*
 * Turns the category reply of the organisation zone into one book-list page per organisation. A
 * server reply and a stored copy both pass through applyReply, which takes over the organisations,
 * selects the page for the category the zone was opened with and rebuilds the pages. The opening
 * category itself is left unchanged, so each later reply selects by the same url again.
 */
#include "store/ui/ZQCopyrightZoneVM.h"

#include "API/ZQError.h"
#include "API/ZQGetCategoryApi.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCategory.h"
#include "store/ui/categories/ZQSubCategoryChildVM.h"

#include <QPointer>

namespace zq {

namespace {
const QString kReuseId = QStringLiteral("CopyrighZoneChildVC");
constexpr qint64 kOrganisationType = 25;
constexpr qint64 kOneOrganisationType = 26;
constexpr qint64 kOpen = 2;
}  // namespace

ZQCopyrightZoneVM::ZQCopyrightZoneVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(std::move(category)) {
  setSpecialItemCount(0);
  // m_categories is still empty here, so the index is 0 and no page exists until a reply or a
  // stored copy has been applied.
  setSelectIndex(m_category ? getTabIndexWithCategory(*m_category) : 0);
  createSubViewModel();
}

QString ZQCopyrightZoneVM::reuseIdForIndex(qint64) const { return kReuseId; }

QStringList ZQCopyrightZoneVM::allReuseId() const { return {kReuseId}; }

QString ZQCopyrightZoneVM::cacheKey() const { return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQCopyrightZoneVM")); }

// There is no recommend page in front, so the list position is the page index: a match on the
// third organisation gives 2. The result 0 stands both for the first organisation and for no
// match.
qint64 ZQCopyrightZoneVM::getTabIndexWithCategory(const ZQBaseCategory& category) const {
  if (category.pt != kOneOrganisationType) return 0;
  for (int i = 0; i < m_categories.size(); ++i)
    if (m_categories.at(i) && m_categories.at(i)->url == category.url) return i;
  return 0;
}

void ZQCopyrightZoneVM::createSubViewModel() {
  QList<ZQSegBarBaseChildVM*> pages;
  for (const auto& organisation : m_categories)
    if (organisation) pages.append(new ZQSubCategoryChildVM(organisation, ZQSubCategoryChildVM::kTypeOrganisation, this));
  for (ZQSegBarBaseChildVM* old : viewModels())
    if (old) old->deleteLater();
  setViewModels(pages);
}

// The organisations are the sub-categories of the reply's first category. Without a first category
// this returns false and leaves the list, index and pages as they were; a first category without a
// sub-list counts as an empty zone and still returns true.
bool ZQCopyrightZoneVM::applyReply(const ZQGetCategoryApi& api) {
  if (!api.categories || api.categories->isEmpty() || !api.categories->first()) return false;
  m_categories = api.categories->first()->subCategory.value_or(ZQList<ZQBaseCategory>());
  setSelectIndex(m_category ? getTabIndexWithCategory(*m_category) : 0);
  createSubViewModel();
  return true;
}

// More than a read: when it returns a value, the pages and the selected index have already been
// rebuilt from the stored copy.
std::optional<QJsonValue> ZQCopyrightZoneVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  if (!stored) return std::nullopt;
  auto api = ZQGetCategoryApi::initWithPublishType(kOrganisationType, kOpen);
  api->parseResponseWithJSONObject(*stored);
  if (!applyReply(*api)) return std::nullopt;
  return stored;
}

void ZQCopyrightZoneVM::loadDataWithSuccessBlock(Success success, Failure failure) {
  CachedLoad load = cachedLoadOf(this);
  load.answerStaleCopy = false;
  loadWithCache(load, std::move(success), std::move(failure));
}

void ZQCopyrightZoneVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  auto api = ZQGetCategoryApi::initWithPublishType(kOrganisationType, kOpen);
  const QPointer<ZQCopyrightZoneVM> self(this);
  const Failure failed = fallingBackToCache([this] { return bool(getObjectFromCache()); }, success, std::move(failure));
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success, api](ZQRequest& request) {
        if (!self) return;
        self->m_categories.clear();
        if (!self->applyReply(*api)) self->createSubViewModel();
        if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply, self->cacheKey());
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [failed](ZQRequest& request) { failed(request.error() ? request.error() : ZQError::defaultNetworkError()); });
}

}  // namespace zq
