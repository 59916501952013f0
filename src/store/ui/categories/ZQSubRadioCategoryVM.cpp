/*
 * Holds the radio categories and builds one page model for each non-null entry. A list given to a
 * constructor produces the pages at once; otherwise loadDataWithSuccessBlock takes the list from
 * the cache or from requestCategories. Both of those routes end in setCategories, which rebuilds
 * the pages and then finds the selected category again in the new list.
 */
#include "store/ui/categories/ZQSubRadioCategoryVM.h"

#include "API/ZQError.h"
#include "API/ZQListenBarCategoryApi.h"
#include "models/ZQCategory.h"
#include "store/ui/categories/ZQListenBarCategoryVM.h"
#include "store/ui/categories/ZQSubRadioCategoryChildVM.h"

#include <QPointer>

namespace zq {

namespace {
// The cast drops null entries as well as other category types, so the result holds only usable
// radio categories in their old order.
ZQList<ZQRadioCategory> radioOnly(const ZQList<ZQBaseCategory>& categories) {
  ZQList<ZQRadioCategory> radio;
  for (const auto& c : categories)
    if (auto r = std::dynamic_pointer_cast<ZQRadioCategory>(c)) radio.append(r);
  return radio;
}
}  // namespace

ZQSubRadioCategoryVM::ZQSubRadioCategoryVM(std::shared_ptr<ZQRadioCategory> selectCategory, QObject* parent)
    : ZQSegBarBaseVM(parent), m_selectCategory(std::move(selectCategory)) {
  setSpecialItemCount(0);
}

// selectIndex is applied to the filtered list: with one non-radio category in front of radio
// categories A and B, index 1 selects B.
ZQSubRadioCategoryVM::ZQSubRadioCategoryVM(const ZQList<ZQBaseCategory>& categories, qint64 selectIndex, QObject* parent)
    : ZQSubRadioCategoryVM(radioOnly(categories), selectIndex, parent) {}

ZQSubRadioCategoryVM::ZQSubRadioCategoryVM(const ZQList<ZQRadioCategory>& categories, qint64 selectIndex, QObject* parent)
    : ZQSegBarBaseVM(parent), m_categories(categories) {
  setSpecialItemCount(0);
  setSelectIndex(selectIndex);
  // An index outside the list leaves no selected category. getSelectIndex then looks for id 0 and
  // falls back to the first position.
  if (selectIndex >= 0 && selectIndex < m_categories.size()) m_selectCategory = m_categories.at(int(selectIndex));
  createViewModels();
}

// The key is one constant for all instances, so they read and overwrite the same entry.
QString ZQSubRadioCategoryVM::cacheKey() const { return kProgramCategoriesCacheKey; }

void ZQSubRadioCategoryVM::createViewModels() {
  QList<ZQSegBarBaseChildVM*> pages;
  for (const auto& category : m_categories)
    if (category) pages.append(new ZQSubRadioCategoryChildVM(category, this));
  // The old models must be collected before setViewModels replaces the list that names them.
  // deleteLater puts their destruction off until control returns to the event loop, so code still
  // running on one of them can finish.
  for (ZQSegBarBaseChildVM* old : viewModels())
    if (old) old->deleteLater();
  setViewModels(pages);
}

// Matches by id, not by pointer, because a parsed list holds new objects. With ids 5, 9 and 12 and
// 9 wanted, it returns 1 and also makes m_selectCategory point to the new list's object. Without a
// match it returns 0 and leaves m_selectCategory alone.
qint64 ZQSubRadioCategoryVM::getSelectIndex() {
  const qint64 wanted = m_selectCategory ? m_selectCategory->cId : 0;
  for (int i = 0; i < m_categories.size(); ++i) {
    if (m_categories.at(i) && m_categories.at(i)->cId == wanted) {
      m_selectCategory = m_categories.at(i);
      return i;
    }
  }
  return 0;
}

void ZQSubRadioCategoryVM::setCategories(const ZQList<ZQRadioCategory>& categories) {
  // Assigned first, since both createViewModels and getSelectIndex read this list.
  m_categories = categories;
  createViewModels();
  setSelectIndex(getSelectIndex());
}

// True means that setCategories has already run and the pages exist; false means that nothing was
// changed.
bool ZQSubRadioCategoryVM::getCacheRadioData() {
  const auto stored = getObjectFromCache();
  if (!stored) return false;
  const ZQList<ZQRadioCategory> categories =
      ZQRadioCategory::getRadioCategoryListWithDatasource(*stored).value_or(ZQList<ZQRadioCategory>());
  // An entry without categories would leave the screen empty for good: ask the server.
  if (categories.isEmpty()) return false;
  setCategories(categories);
  return true;
}

void ZQSubRadioCategoryVM::loadDataWithSuccessBlock(Success success, Failure failure) {
  // A stored entry answers whatever its age.
  loadWithCache({.readCache = [this] { return getCacheRadioData(); },
                 .cacheIsValid = [] { return true; },
                 .request = [this](Success s, Failure f) { requestCategories(std::move(s), std::move(f)); }},
                std::move(success), std::move(failure));
}

void ZQSubRadioCategoryVM::requestCategories(Success success, Failure failure) {
  auto api = ZQListenBarCategoryApi::initWithFid(ZQListenBarCategoryApi::kRadioCategoryId);
  const QPointer<ZQSubRadioCategoryVM> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        const ZQList<ZQRadioCategory> categories =
            reply ? ZQRadioCategory::getRadioCategoryListWithDatasource(*reply).value_or(ZQList<ZQRadioCategory>())
                  : ZQList<ZQRadioCategory>();
        // The pages are rebuilt before the success callback, which can therefore use them. A reply
        // without categories removes the pages and is still stored, but getCacheRadioData refuses
        // such an entry, so the next load asks the server again.
        self->setCategories(categories);
        if (reply) self->cacheDataWithJsonObject(*reply);
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
