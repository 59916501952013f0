/*
 * Loads the VIP zone through one batch of five reusable requests and turns their results into
 * banners and book sections. The request objects are also where a reply is parsed into, whether it
 * comes from the cache or from the server, and refreshDataSource reads them back by position.
 * Because successive loads share these objects, old results are cleared before a reply is parsed.
 * A load first tries the cached reply, then lets loadWithCache decide whether the server is
 * needed. On a fresh reply the order is clear, parse, store, rebuild, and only then report
 * success.
 */
#include "pay/ui/ZQListenBarVipVM.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQError.h"
#include "API/ZQGetBannerByTypeApi.h"
#include "API/ZQRRecommendVipBookListApi.h"
#include "API/ZQVIPRecommandBookApi.h"
#include "account/ZQUserManager.h"
#include "base/DeviceAddition.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "models/ZQRRecommendBook.h"
#include "models/ZQRecommend.h"
#include "models/ZQUser.h"
#include "models/ZQVipBook.h"
#include "platform/foundation/Device.h"

#include <QPointer>

namespace zq {

namespace {
constexpr qint64 kBannerType = 16;
constexpr qint64 kReadBookSize = 20;
const QString kReadBookTypes = QStringLiteral("[20]");

// (type, size) of the three VIP audiobook lists: store, first listen, free listen.
struct BookList {
  qint64 type;
  qint64 size;
};
// The order is significant: refreshDataSource reads the requests made from these entries as 0
// store, 1 first listen, 2 free listen, so swapping two rows would put books under the wrong
// heading. The sizes fill the widest layout, two rows of four for the store and one row of four
// for the others.
constexpr BookList kBookLists[] = {{1, 8}, {3, 4}, {2, 4}};

// Books in one row: a width of exactly 320 still gives 3, anything wider gives 4.
qint64 columns() { return Device::profile().width > 320 ? 4 : 3; }

// A missing list becomes an empty one and null records are dropped, so the first record, which
// decides the kind of a whole section, is a real one.
template <class T>
ZQList<ZQBaseModel> asModels(const ZQOptionalList<T>& list) {
  ZQList<ZQBaseModel> out;
  if (list)
    for (const auto& item : *list)
      if (item) out.append(item);
  return out;
}
}  // namespace

ZQListenBarVipVM::ZQListenBarVipVM(QObject* parent) : ZQBaseVCModel(parent) {}

ZQListenBarVipVM::~ZQListenBarVipVM() = default;

QString ZQListenBarVipVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQListenBarVipVM"));
}

bool ZQListenBarVipVM::isUserVip() const {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user && user->isVipMember();
}

// The typed members and m_apiArray hold the same objects, so what the batch parses can be read
// through the typed pointers. A request added here also changes the count that refreshDataSource
// checks.
const QList<std::shared_ptr<ZQRequest>>& ZQListenBarVipVM::apiArray() {
  if (m_apiArray.isEmpty()) {
    m_bannerApi = ZQGetBannerByTypeApi::initWithBannerType(kBannerType, currentDeviceType() == 3 ? 8 : 4);
    m_apiArray.append(m_bannerApi);
    for (const BookList& list : kBookLists) {
      m_bookApis.append(ZQVIPRecommandBookApi::initWithType(list.type, 0, 0, 1, list.size));
      m_apiArray.append(m_bookApis.last());
    }
    m_readBookApi = ZQRRecommendVipBookListApi::initWithTypes(kReadBookTypes, QString(QLatin1String("")), kReadBookSize);
    m_apiArray.append(m_readBookApi);
  }
  return m_apiArray;
}

void ZQListenBarVipVM::resetResults() {
  // Called for its side effect: it creates the requests if no load has done so yet, so the
  // pointers below are set.
  apiArray();
  // The requests are reused: a result missing from this reply must not keep an older one.
  m_bannerApi->banners.clear();
  for (const auto& api : m_bookApis) api->recommandVipBooks.reset();
  m_readBookApi->recommandVipReadBooks.reset();
}

std::optional<bool> ZQListenBarVipVM::parseCache(ZQBatchOperationApi& batch) {
  // With nothing cached this returns before the reset, and the requests keep what an earlier load
  // left in them.
  const auto stored = getObjectFromCache();
  if (!stored) return std::nullopt;
  resetResults();
  return batch.parseResponseWithJSONObject(*stored);
}

void ZQListenBarVipVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  loadRecommendDataAndRawBannerDataWithSuccessBlock(std::move(success), std::move(failure), ignoreCache);
}

void ZQListenBarVipVM::loadRecommendDataAndRawBannerDataWithSuccessBlock(Success success, Failure failure,
                                                                         bool ignoreCache) {
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apiArray());
  batch->setIsSpecialBatchApi(true);
  // The cached reply is parsed even when ignoreCache is set; the published banners and sections do
  // not change until refreshDataSource runs.
  const std::optional<bool> cached = parseCache(*batch);
  // A cached reply that no longer parses would leave the zone empty until a pull-down:
  // it is discarded and the server asked.
  if (cached && !*cached) ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(cacheKey());
  // "Nothing cached" and "cached but unreadable" both arrive here as false, so loadWithCache sees
  // only whether usable cached results are in place.
  loadWithCache(cachedBatchLoadOf(this, cached && *cached, batch), std::move(success), std::move(failure), ignoreCache);
}

void ZQListenBarVipVM::requestServerDataWithApi(const std::shared_ptr<ZQBatchOperationApi>& batch, Success success,
                                                Failure failure) {
  if (!batch) return;
  const QPointer<ZQListenBarVipVM> self(this);
  // The handlers capture the batch to keep it alive until the reply, but hold this object weakly,
  // so a reply that arrives after its destruction is dropped without calling either callback.
  batch->startWithProcessedCompletionBlockWithSuccess(
      [self, success, failure, batch](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        // Parsed again from a clean state: a result missing from this reply leaves its part empty.
        self->resetResults();
        // On this path the requests have been emptied, but m_recommends, m_recommendBanners and
        // the cached reply stay as they were, since those are replaced only after a successful
        // parse.
        if (!reply || !batch->parseResponseWithJSONObject(*reply)) {
          if (failure) failure(ZQError::defaultNetworkError());
          return;
        }
        self->cacheDataWithJsonObject(*reply);
        // Must come before the success callback, whose receiver gets this object and reads the new
        // sections from it.
        self->refreshDataSource();
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [self, failure, batch](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQListenBarVipVM::refreshDataSource() {
  if (apiArray().size() != 5) return;
  m_recommendBanners = m_bannerApi->banners;
  const qint64 cols = columns();
  ZQList<ZQRecommend> sections;
  // An empty list adds no section, so an index into m_recommends is not a section type: without
  // first-listen books the sections are 0, 2 and 3. The type has to be read from the heading's
  // et_id.
  const auto add = [&sections](qint64 type, const ZQList<ZQBaseModel>& books) {
    if (books.isEmpty()) return;
    sections.append(transformRecommandWithType(type, books));
  };
  const ZQList<ZQBaseModel> store = asModels(m_bookApis.at(0)->recommandVipBooks);
  // The store gets a second row only when it can be filled: with 4 columns, 8 books give two rows
  // but 7 give one row of 4; with 3 columns, 8 books give two rows showing 6.
  const qint64 rows = store.size() >= 2 * cols ? 2 : 1;
  add(SectionStore, store.mid(0, cols * rows));
  add(SectionFirstListen, asModels(m_bookApis.at(1)->recommandVipBooks).mid(0, cols));
  add(SectionFreeListen, asModels(m_bookApis.at(2)->recommandVipBooks).mid(0, cols));
  add(SectionFreeRead, asModels(m_readBookApi->recommandVipReadBooks).mid(0, cols));
  m_recommends = sections;
}

QString ZQListenBarVipVM::EntryNameforRecommandVip(qint64 type) {
  switch (type) {
    case SectionStore: return QStringLiteral("会员书库");
    case SectionFirstListen: return QStringLiteral("会员抢先听");
    case SectionFreeListen: return QStringLiteral("会员限免听");
    case SectionFreeRead: return QStringLiteral("会员限免读");
    default: return QString();
  }
}

std::shared_ptr<ZQRecommend> ZQListenBarVipVM::transformRecommandWithType(qint64 type, const ZQList<ZQBaseModel>& books) {
  auto recommend = std::make_shared<ZQRecommend>();
  auto head = std::make_shared<ZQEntity>();
  head->et_name = EntryNameforRecommandVip(type);
  head->et_type = ZQRouteBook;
  // The section type travels as the heading's id, in text form.
  head->et_id = QString::number(type);
  recommend->recommendEntity = head;
  // Without a usable first record the section has its heading but no entries.
  if (books.isEmpty() || !books.first()) return recommend;
  const bool audio = dynamic_cast<const ZQVipBook*>(books.first().get());
  const bool reader = dynamic_cast<const ZQRRecommendBook*>(books.first().get());
  for (const auto& record : books) {
    auto entity = std::make_shared<ZQEntity>();
    if (audio) {
      const auto* book = dynamic_cast<const ZQVipBook*>(record.get());
      // A record of another kind than the first is skipped, not converted.
      if (!book) continue;
      entity->et_id = QString::number(book->bId);
      entity->et_name = book->name;
      entity->et_desc = book->desc;
      entity->et_cover = book->cover;
      entity->et_type = ZQRouteBook;
    } else if (reader) {
      const auto* book = dynamic_cast<const ZQRRecommendBook*>(record.get());
      if (!book) continue;
      entity->et_id = QString::number(book->bookId);
      entity->et_name = book->name;
      entity->et_desc = book->desc;
      entity->et_cover = book->cover;
      entity->et_type = ZQRouteReaderBook;
    } else {
      break;
    }
    recommend->entityList.append(entity);
  }
  return recommend;
}

}  // namespace zq
