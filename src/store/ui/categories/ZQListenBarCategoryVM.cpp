/*
 * Fetches three kinds of category in one batch, joins them into one list and splits that list into
 * groups and single tiles. The three request objects work both ways: they are sent in the batch,
 * and a reply, fresh or cached, is parsed back into their categories fields, from which the joined
 * list is read. A fresh reply with categories is stored before the two lists are rebuilt, so cache
 * and service go through the same parse and split.
 */
#include "store/ui/categories/ZQListenBarCategoryVM.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQError.h"
#include "API/ZQGetCategoryApi.h"
#include "API/ZQListenBarCategoryApi.h"
#include "data/ZQSimpleDBCache.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace zq {

namespace {
const QString kClassName = QStringLiteral("ZQListenBarCategoryVM");
// Hot channels: publish type 24; programme categories under 1000; book categories under 0.
constexpr qint64 kHotChannelType = 24;
constexpr qint64 kHotChannelOpen = 2;
constexpr qint64 kProgramOpen = 2;
constexpr qint64 kBookFid = 0;
constexpr qint64 kBookOpen = 1;
// Index of the programme request in apiArray and of its result in the reply's list, so reordering
// that array means changing this number too.
constexpr int kProgramPosition = 1;
}  // namespace

ZQListenBarCategoryVM::ZQListenBarCategoryVM(QObject* parent) : ZQBaseVCModel(parent) {}
ZQListenBarCategoryVM::~ZQListenBarCategoryVM() = default;

QString ZQListenBarCategoryVM::cacheKey() const { return ZQSimpleDBCache::buildCacheKeyWithSeed(kClassName); }

// The array and the three members point to the same objects, which is how the result of a batch
// parse becomes readable through the members.
const QList<std::shared_ptr<ZQRequest>>& ZQListenBarCategoryVM::apiArray() {
  if (m_apiArray.isEmpty()) {
    m_hotChannelApi = ZQGetCategoryApi::initWithPublishType(kHotChannelType, kHotChannelOpen);
    m_programCategoryApi = ZQListenBarCategoryApi::initWithFid(ZQListenBarCategoryApi::kRadioCategoryId, kProgramOpen);
    m_bookCategoryApi = ZQListenBarCategoryApi::initWithFid(kBookFid, kBookOpen);
    m_apiArray = {m_hotChannelApi, m_programCategoryApi, m_bookCategoryApi};
  }
  return m_apiArray;
}

std::optional<ZQList<ZQBaseCategory>> ZQListenBarCategoryVM::categoriesWithJsonData(
    const std::optional<QJsonValue>& reply) {
  // No reply gives nothing, whereas a reply without categories gives an empty list;
  // cachedCategories folds the two cases together.
  if (!reply) return std::nullopt;
  const auto& apis = apiArray();
  // Each parse replaces the results: a part this reply lacks must not keep an old list.
  m_hotChannelApi->categories.reset();
  m_programCategoryApi->categories.reset();
  m_bookCategoryApi->categories.reset();
  // This batch is only used to parse and is not started; it hands each part of the reply to the
  // request at the matching place.
  ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apis)->parseResponseWithJSONObject(*reply);
  ZQList<ZQBaseCategory> all;
  if (m_hotChannelApi->categories) all.append(*m_hotChannelApi->categories);
  for (const auto& api : {m_programCategoryApi, m_bookCategoryApi})
    if (api->categories)
      for (const auto& category : *api->categories) all.append(category);
  return all;
}

void ZQListenBarCategoryVM::configurateWithCategories(const ZQList<ZQBaseCategory>& categories) {
  QList<ZQCategoryOpenCellVMPtr> groups;
  ZQList<ZQBaseCategory> singles;
  for (const auto& category : categories) {
    if (!category) continue;
    if (category->size > 0) {
      // A category with a positive size but no sub-categories lands in neither list: size 3 with
      // an empty subCategory is dropped, size 0 becomes a tile.
      if (category->subCategory && !category->subCategory->isEmpty())
        groups.append(std::make_shared<ZQCategoryOpenCellVM>(category));
    } else {
      singles.append(category);  // a size of 0 (or a negative one) is a tile of its own
    }
  }
  m_categoriesNeedOpen = groups;
  m_categoriesNotOpen = singles;
}

std::optional<ZQList<ZQBaseCategory>> ZQListenBarCategoryVM::cachedCategories() {
  auto categories = categoriesWithJsonData(getObjectFromCache());
  if (!categories || categories->isEmpty()) return std::nullopt;
  return categories;
}

// Without stored categories the current lists stay as they are, and the false result tells the
// caller that the cache had nothing to show.
bool ZQListenBarCategoryVM::configurateWithCachedCategories() {
  const auto categories = cachedCategories();
  if (categories) configurateWithCategories(*categories);
  return categories.has_value();
}

void ZQListenBarCategoryVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  loadWithCache({.readCache = [this] { return configurateWithCachedCategories(); },
                 .cacheIsValid = [this] { return checkCacheValid(); },
                 .request = [this](Success s, Failure f) { requestDataWithSuccessListBlock(std::move(s), std::move(f)); }},
                std::move(success), std::move(failure), ignoreCache);
}

void ZQListenBarCategoryVM::requestDataWithSuccessListBlock(Success success, Failure failure) {
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apiArray());
  // The reply may arrive after the page and its model are gone, so the success callback holds a
  // weak pointer and checks it first.
  const QPointer<ZQListenBarCategoryVM> self(this);
  const Failure failed = fallingBackToCache([this] { return configurateWithCachedCategories(); }, success, failure);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        const std::optional<QJsonValue> reply = request.responseJSONObject();
        const ZQList<ZQBaseCategory> categories = self->categoriesWithJsonData(reply).value_or(ZQList<ZQBaseCategory>());
        // An empty result must not overwrite a good stored reply. A non-empty one also proves that
        // reply holds a value, which the dereferences below rely on.
        if (!categories.isEmpty()) {
          self->cacheDataWithJsonObject(*reply, self->cacheKey());
          if (self->m_programCategoryApi->categories && !self->m_programCategoryApi->categories->isEmpty()) {
            const QJsonArray items = reply->toObject().value(QLatin1String("list")).toArray();
            if (items.size() > kProgramPosition) {
              // The programme part is also stored alone, already decoded, under its own key, apart
              // from the whole batch reply.
              if (const auto part = ZQBatchOperationApi::decodedResultOfItem(items.at(kProgramPosition)))
                self->cacheDataWithJsonObject(*part, kProgramCategoriesCacheKey);
            }
          }
        }
        // Runs for an empty result as well, so both lists are then cleared and success is still
        // reported.
        self->configurateWithCategories(categories);
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [failed](ZQRequest& request) { failed(request.error() ? request.error() : ZQError::defaultNetworkError()); });
}

}  // namespace zq
