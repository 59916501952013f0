/*
 * Loads and composes the store's recommend page in two steps. The advert list comes first, from
 * the cache or the server, and the page batch follows whether or not the advert request succeeded.
 * Raw replies go to the shared cache under two separate keys, while the parsed results stay in
 * long-lived request objects owned by the model. refreshDataSource gathers those results by
 * position and passes them to composeRecommendPage, which works on its inputs alone and settles
 * the order of the sections and where pictures go.
 */
#include "store/ui/home/ZQListenBarRecommendVM.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQBookRecommendTypesApi.h"
#include "API/ZQError.h"
#include "API/ZQGetBannerByTypeApi.h"
#include "API/ZQNetManager.h"
#include "API/ZQPerDayRecommendApi.h"
#include "API/ZQTopicListApi.h"
#include "ads/ZQBizAdvertApi.h"
#include "ads/ZQOpenAdManager.h"
#include "ads/ZQOpenAdRequest.h"
#include "base/JSONParser.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Device.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace zq {

namespace {
const QString kPageCacheSeed = QStringLiteral("ZQListenBarRecommendVM");
const QString kAdCacheSeed = QStringLiteral("HomeBanner");
constexpr qint64 kAdPageSize = 100;
constexpr qint64 kAdPageNum = 1;
constexpr qint64 kBookPickHeadTopic = 37;

// The test is strict: a width of exactly 320 counts as narrow, so apiArray asks for 6 and 3 books
// instead of 8 and 4.
bool wideScreen() { return Device::profile().width > 320; }

// Whether a stored gateway reply holds an answer for each of `operations`. The page asks
// for fewer books per section on a narrow screen: a page stored under other counts
// answers none of its sections and is no copy of this one.
bool answersEveryOperation(const QJsonValue& stored, const QStringList& operations) {
  QStringList names;
  for (const QJsonValue& item : stored.toObject().value(QLatin1String("list")).toArray())
    names.append(item.toObject().value(QLatin1String("name")).toString());
  for (const QString& operation : operations) {
    const qsizetype at = names.indexOf(operation);
    if (at < 0) return false;
    // A matched name is used up, so an operation requested twice needs two answers: a stored list
    // with one "A" fails for operations "A", "A".
    names.removeAt(at);
  }
  return true;
}

std::shared_ptr<ZQEntity> headEntity(const QString& id, const QString& name, qint64 type) {
  auto head = std::make_shared<ZQEntity>();
  head->et_id = id;
  head->et_name = name;
  head->et_type = type;
  return head;
}

// A copy of `section` showing `pictures` under it.
std::shared_ptr<ZQRecommend> withPictures(const std::shared_ptr<ZQRecommend>& section, ZQList<ZQEntity> pictures) {
  // The section belongs to the parsed reply held by its request object. Setting the pictures on a
  // copy leaves that reply as it came, so composing again does not start from pictures placed
  // earlier.
  auto copy = std::make_shared<ZQRecommend>(*section);
  copy->separateList = std::move(pictures);
  return copy;
}

// A stored entry read once: its value with its row's time, and the cache's change count
// before the read, so that the time answers the freshness question without a second
// query while nothing has written the cache since.
struct StoredEntry {
  std::optional<QJsonValue> value;
  double createdSeconds = 0;
  quint64 changes = 0;
};

StoredEntry readStoredEntry(const QString& key) {
  ZQSimpleDBCache& cache = ZQSimpleDBCache::shareSimpleDBCache();
  StoredEntry entry;
  // The count must be taken before the row. A write that slips in between then makes the counts
  // differ later and forces a new query; taken afterwards, the new count would vouch for an old
  // time.
  entry.changes = cache.changeCount();
  const QByteArray text = cache.selectJsonUtf8WithKey(key, &entry.createdSeconds);
  if (!text.isNull()) entry.value = JSONObject(text).value;
  return entry;
}

// Whether `entry` is no older than `lifetime` seconds; asked of the row again once the
// cache has changed since the entry was read.
bool storedEntryIsFresh(const StoredEntry& entry, const QString& key, double lifetime) {
  ZQSimpleDBCache& cache = ZQSimpleDBCache::shareSimpleDBCache();
  // Any write to the cache moves the count, even one under another key. With 12 at the read and 13
  // now, the row is asked again; with 12 both times the remembered time is enough.
  if (cache.changeCount() == entry.changes) return !ZQSimpleDBCache::isExpiredCreatedSeconds(entry.createdSeconds, lifetime);
  return !cache.checkCacheIsExpiredWithKey(key, lifetime);
}

// A gateway reply the gateway's parse accepts: an object with a non-empty "list".
bool gatewayAccepts(const std::optional<QJsonValue>& reply) {
  if (!reply || !reply->isObject()) return false;
  const QJsonValue list = reply->toObject().value(QLatin1String("list"));
  return list.isArray() && !list.toArray().isEmpty();
}
}  // namespace

// Builds the page from plain inputs without changing them. The sections come out as the order-zero
// one, the last of types3, the last of types4, then the positive ones in reply order;
// recommendOrder is only tested, not sorted by.
ZQRecommendPage composeRecommendPage(const ZQRecommendPageInputs& in) {
  ZQRecommendPage page;
  page.recommendBanners = ZQLaunchAd::combineRawBanner(in.banners, in.ads);

  // Daily picks: the first two items; a book goes to the front, a programme to the end.
  for (int i = 0; i < in.perDay.size() && i < 2; ++i) {
    const auto& item = in.perDay.at(i);
    // A null item still uses up one of the two places: null, book, programme shows the book alone.
    if (!item) continue;
    if (item->et_type == ZQRouteBook) {
      // Prepending reverses two books: A followed by B is shown as B, A.
      page.perDayRecommends.prepend(
          {headEntity(QString::number(kBookPickHeadTopic), QStringLiteral("小编推荐"), ZQRouteTopic), item, qint64(0)});
    } else if (item->et_type == ZQRouteProgramme) {
      page.perDayRecommends.append({headEntity(QString(), QStringLiteral("主播电台"), ZQRouteAnnouncerRadio), item, qint64(1)});
    }
  }

  for (const auto& section : in.biz) {
    if (!section) continue;
    // A section without entities still gets its entry, with a null second member that readers have
    // to expect.
    page.PerDayAdsRecommands.append(
        {section->recommendEntity, section->entityList.isEmpty() ? nullptr : section->entityList.first()});
  }

  // At most four pictures are dealt out, from a local list, so the removals below leave the input
  // alone. Without topics, five pictures become four: two go under the types4 section and two
  // under the sixth positive one. With topics, the four go to the sixth and twelfth positive
  // sections, two each.
  ZQList<ZQEntity> separate = in.separate.mid(0, 4);

  std::shared_ptr<ZQRecommend> last4;
  if (!in.types4.isEmpty() && in.types4.last()) {
    last4 = in.types4.last();
    // Topics take the place under this section, and the pictures then all remain for the positive
    // sections.
    if (!in.topics.isEmpty()) {
      last4 = withPictures(last4, in.topics);
    } else if (separate.size() == 1) {
      last4 = withPictures(last4, separate.mid(0, 1));
      separate.removeFirst();
    } else if (separate.size() >= 2) {
      last4 = withPictures(last4, separate.mid(0, 2));
      separate.remove(0, 2);
    }
  }

  ZQList<ZQRecommend> positive;
  std::shared_ptr<ZQRecommend> orderZero;
  for (const auto& section : in.types1) {
    if (!section) continue;
    // Sections with a negative order match neither test and are dropped. If several have order
    // zero, the last one wins.
    if (section->recommendOrder > 0) positive.append(section);
    else if (section->recommendOrder == 0) orderZero = section;
  }

  // Pictures go under the sixth section only when a seventh follows, so with exactly six positive
  // sections none are placed here.
  if (positive.size() > 6 && !separate.isEmpty())
    positive[5] = withPictures(positive[5], separate.mid(0, separate.size() == 1 ? 1 : 2));
  // The first two pictures were used above but not removed, hence the offset of 2. Three pictures
  // leave one for the twelfth section, four leave two. This is reached only if the types4 step
  // took none, since otherwise at most two remain.
  if (positive.size() > 12 && separate.size() > 2)
    positive[11] = withPictures(positive[11], separate.mid(2, separate.size() == 3 ? 1 : 2));

  if (orderZero) page.recommends.append(orderZero);
  if (!in.types3.isEmpty() && in.types3.last()) page.recommends.append(in.types3.last());
  if (last4) page.recommends.append(last4);
  page.recommends.append(positive);
  return page;
}

ZQListenBarRecommendVM::ZQListenBarRecommendVM(QObject* parent) : ZQBaseVCModel(parent) {}

ZQListenBarRecommendVM::~ZQListenBarRecommendVM() = default;

QString ZQListenBarRecommendVM::cacheKey() const { return ZQSimpleDBCache::buildCacheKeyWithSeed(kPageCacheSeed); }

// Built once and reused by later loads, so these objects also hold the latest parsed replies, and
// the screen size counts as it was on the first call. currentInputs reads them by index with
// unchecked casts: a change in the order or number of entries must be made there too.
const QList<std::shared_ptr<ZQRequest>>& ZQListenBarRecommendVM::apiArray() {
  if (!m_apiArray.isEmpty()) return m_apiArray;
  const bool tablet = Device::profile().isTablet();
  const qint64 size = wideScreen() ? 8 : 6;
  const qint64 smallSize = wideScreen() ? 4 : 3;
  m_apiArray = {
      ZQGetBannerByTypeApi::initWithBannerType(12, tablet ? 8 : 4),
      ZQPerDayRecommendApi::initWithRecommendType(1),
      std::make_shared<ZQBizAdvertApi>(),
      ZQBookRecommendTypesApi::initWithType(3, 0, size),
      ZQBookRecommendTypesApi::initWithType(4, 0, size),
      ZQTopicListApi::initWithType(1, 1),
      ZQPerDayRecommendApi::initWithRecommendType(2),
      ZQBookRecommendTypesApi::initWithType(1, 0, smallSize),
  };
  return m_apiArray;
}

const std::shared_ptr<ZQOpenAdRequest>& ZQListenBarRecommendVM::adBannerApi() {
  if (!m_adBannerApi)
    m_adBannerApi = std::make_shared<ZQOpenAdRequest>(kAdRequestType, ZQOpenAdRequest::currentTerminalType(),
                                                      kAdPageSize, kAdPageNum, 0);
  return m_adBannerApi;
}

QString ZQListenBarRecommendVM::adBannerCacheKey() const { return ZQSimpleDBCache::buildCacheKeyWithSeed(kAdCacheSeed); }

std::optional<QJsonValue> ZQListenBarRecommendVM::getObjectFromHomeBannerCache() const {
  return getObjectFromCacheWithKey(adBannerCacheKey());
}

bool ZQListenBarRecommendVM::checkAdBannerCacheValid() const {
  const double lifetime = ZQOpenAdManager::shareInstance().adCacheValidTimeWithType(kAdRequestType);
  // A lifetime of 0 or less keeps nothing, not even a list stored this very second.
  return lifetime > 0 && !ZQSimpleDBCache::shareSimpleDBCache().checkCacheIsExpiredWithKey(adBannerCacheKey(), lifetime);
}

namespace {
// checkAdBannerCacheValid of an advert list read with its time.
bool adBannerEntryIsFresh(const StoredEntry& entry, const QString& key) {
  const double lifetime = ZQOpenAdManager::shareInstance().adCacheValidTimeWithType(ZQListenBarRecommendVM::kAdRequestType);
  return lifetime > 0 && storedEntryIsFresh(entry, key, lifetime);
}
}  // namespace

// Runs the advert step, then the page step. With ignoreCache, or with no stored advert list, the
// page waits for the advert request to finish, whether it succeeds or fails.
void ZQListenBarRecommendVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  const QPointer<ZQListenBarRecommendVM> self(this);
  auto pageStep = [self, success, failure, ignoreCache] {
    if (self) self->loadRecommendDataAndRawBannerDataWithSuccessBlock(success, failure, ignoreCache);
  };
  if (ignoreCache) {
    requestServerBannerDataWithApi(adBannerApi(), pageStep);
    return;
  }
  const QString adKey = adBannerCacheKey();
  const StoredEntry stored = readStoredEntry(adKey);
  if (!stored.value) {
    requestServerBannerDataWithApi(adBannerApi(), pageStep);
    return;
  }
  // Parsing loads the stored list into the same request object whose openAdList currentInputs
  // reads, so it has to happen before the page step.
  if (!adBannerApi()->parseResponseWithJSONObject(*stored.value) || ZQNetManager::getNetworkStatus() == 0) {
    pageStep();
    return;
  }
  ZQOpenAdManager& ads = ZQOpenAdManager::shareInstance();
  if (!adBannerEntryIsFresh(stored, adKey)) {
    // A stale list does not hold up the page: the step at the end runs at once with the stored
    // adverts, and again when this request completes. One call can therefore run the page step
    // twice.
    requestServerBannerDataWithApi(adBannerApi(), pageStep);
  } else if (ads.isApplicationBeTerminated()) {
    requestServerBannerDataWithApi(adBannerApi(), pageStep);
    // The event is consumed only here. When a stale list has already caused the request, it stays
    // pending for a later load.
    ads.consumeAppTerminateEventOnce();
  }
  pageStep();
}

void ZQListenBarRecommendVM::requestServerBannerDataWithApi(const std::shared_ptr<ZQOpenAdRequest>& api,
                                                            std::function<void()> next) {
  const QPointer<ZQListenBarRecommendVM> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, next](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        // Only a reply that parses is stored, so a bad answer leaves the earlier cached list in
        // place. The next step runs either way, unless the model is gone.
        if (reply && self->adBannerApi()->parseResponseWithJSONObject(*reply))
          self->cacheDataWithJsonObject(*reply, self->adBannerCacheKey());
        next();
      },
      [self, next](ZQRequest&) {
        if (self) next();
      });
}

void ZQListenBarRecommendVM::loadRecommendDataAndRawBannerDataWithSuccessBlock(Success success, Failure failure,
                                                                              bool ignoreCache) {
  // The batch is new for each load but wraps the lasting request objects, so what it parses is
  // there for currentInputs.
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apiArray());
  batch->setIsSpecialBatchApi(true);
  const QString key = cacheKey();
  auto stored = std::make_shared<StoredEntry>(readStoredEntry(key));
  // The names are checked before parsing, so a page stored for other requests never reaches the
  // request objects.
  const bool parsed = stored->value && answersEveryOperation(*stored->value, batch->operationTexts()) &&
                      batch->parseResponseWithJSONObject(*stored->value);
  // A stored reply that no longer parses, or was stored for other requests, counts as
  // none: the server answer replaces it. Its freshness is judged on the time read with it.
  CachedLoad load = cachedBatchLoadOf(this, parsed, batch);
  load.cacheIsValid = [this, stored, key] { return storedEntryIsFresh(*stored, key, cacheTime()); };
  loadWithCache(load, std::move(success), std::move(failure), ignoreCache);
}

void ZQListenBarRecommendVM::requestServerDataWithApi(const std::shared_ptr<ZQRequest>& batch, Success success,
                                                      Failure failure) {
  const QPointer<ZQListenBarRecommendVM> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        // A reply without a non-empty list counts as a failure. It is neither stored nor composed,
        // so the cached page and the current one both stay.
        if (!gatewayAccepts(reply)) {
          if (failure) failure(ZQError::defaultNetworkError());
          return;
        }
        self->cacheDataWithJsonObject(*reply, self->cacheKey());
        // The page is composed before success is called, so the handler already finds the new
        // content.
        self->refreshDataSource();
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [self, failure](ZQRequest& request) {
        if (self && failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

// Each index must match the entry's place in apiArray, since static_cast does not check the type.
// Positions 1 and 6 share a class, as do 3, 4 and 7, so swapping those would show wrong content
// without any error.
ZQRecommendPageInputs ZQListenBarRecommendVM::currentInputs() {
  const auto& apis = apiArray();
  ZQRecommendPageInputs in;
  in.banners = static_cast<ZQGetBannerByTypeApi&>(*apis[0]).banners;
  in.perDay = static_cast<ZQPerDayRecommendApi&>(*apis[1]).perDayRecommends;
  in.biz = static_cast<ZQBizAdvertApi&>(*apis[2]).bizRecommends();
  in.types3 = static_cast<ZQBookRecommendTypesApi&>(*apis[3]).recommends;
  in.types4 = static_cast<ZQBookRecommendTypesApi&>(*apis[4]).recommends;
  // With no topic list, or none whose items are entities, topics stays empty and the types4
  // section falls back to the separator pictures.
  if (const auto& topics = static_cast<ZQTopicListApi&>(*apis[5]).topicList) {
    for (const auto& topic : *topics)
      if (auto entity = std::dynamic_pointer_cast<ZQEntity>(topic)) in.topics.append(entity);
  }
  in.separate = static_cast<ZQPerDayRecommendApi&>(*apis[6]).perDayRecommends;
  in.types1 = static_cast<ZQBookRecommendTypesApi&>(*apis[7]).recommends;
  if (const auto& ads = adBannerApi()->openAdList()) in.ads = *ads;
  return in;
}

void ZQListenBarRecommendVM::refreshDataSource() {
  // Heights kept for the previous page's cells must not be applied to the new sections, so they go
  // before the page is replaced.
  m_groupCellHeightDic.clear();
  m_page = composeRecommendPage(currentInputs());
}

}  // namespace zq
