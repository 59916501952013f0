/*
 * Loads the radio page's four lists from the key-value table and from a gateway batch, and pages
 * the two programme lists separately. The batch path records which request text stands for which
 * item, sends the four requests, and lets cacheRadioData sort the results by that text into fields
 * and table. Blocks from the load and refresh calls carry no data, so callers read the lists from
 * the model; only the paging call hands over its page. The table must exist before any of this,
 * which the constructor sees to.
 */
#include "store/ui/categories/ZQRadioVCModel.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQError.h"
#include "API/ZQGetRecommendUserApi.h"
#include "API/ZQListenBarCategoryApi.h"
#include "API/ZQProgramListApi.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQCategory.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"

#include <QJsonArray>
#include <QPointer>

namespace zq {

namespace {
constexpr double kFreshSeconds = 86400;
constexpr qint64 kPageSize = 20;
constexpr qint64 kAnnouncerCount = 10;

QString radioTable() { return QString::fromLatin1(ZQCacheHelper::kRadioTable); }

// Shared by the batch and by paging, so both ask with the same page size and flags. A referId of 0
// asks for the first page.
QVariantMap programmeParams(qint64 referId, qint64 type) {
  return {{QStringLiteral("opType"), QStringLiteral("H")}, {QStringLiteral("referId"), referId},
          {QStringLiteral("size"), kPageSize},             {QStringLiteral("type"), type},
          {QStringLiteral("needFlag"), 0},                 {QStringLiteral("typeId"), 0}};
}

// A missing reply and one that can't be parsed both become an empty list, so callers need only
// test isEmpty.
ZQList<ZQProgramme> programmesOf(const std::optional<QJsonValue>& reply) {
  if (!reply) return {};
  return ZQProgramme::getProgramsListWithData(*reply).value_or(ZQList<ZQProgramme>());
}
}  // namespace

ZQRadioVCModel::ZQRadioVCModel(QObject* parent) : QObject(parent) { createRadioCacheTable(); }

void ZQRadioVCModel::createRadioCacheTable() { ZQKeyValueStoreHelper::store()->createTableWithName(radioTable()); }

// Empties the table only; lists already loaded into the fields stay until the next load.
void ZQRadioVCModel::cleanRadioCacheTable() { ZQKeyValueStoreHelper::store()->clearTable(radioTable()); }

bool ZQRadioVCModel::isCategoryItemFresh() const {
  const auto item = ZQKeyValueStoreHelper::store()->getKeyValueItemById(kCategoryItem, radioTable());
  // A missing item, or one with creation time 0, counts as stale. An age of 86399 seconds is still
  // fresh, 86400 is not.
  if (!item || item->createdSeconds == 0) return false;
  return Clock::current()->nowSeconds() - item->createdSeconds < kFreshSeconds;
}

// A stale cache is shown first and then refreshed, so the block runs twice; a fresh one ends here
// after one call. If other items are stored but the category item is missing, they are shown and
// the batch still runs.
void ZQRadioVCModel::getRadioDataSource(Block block) {
  const bool cached = getCacheRadioData();
  if (cached && block) block(std::nullopt, nullptr);
  if (cached && isCategoryItemFresh()) return;
  // The block may only be moved here, after its last use in this method.
  refreshRadioDataSource(std::move(block));
}

void ZQRadioVCModel::refreshRadioDataSource(Block block) {
  auto categories = ZQListenBarCategoryApi::initWithFid(ZQListenBarCategoryApi::kRadioCategoryId);
  auto announcers = ZQGetRecommendUserApi::initRecommendUserWithParams(
      {{QStringLiteral("opType"), QStringLiteral("H")}, {QStringLiteral("referId"), 0},
       {QStringLiteral("size"), kAnnouncerCount},       {QStringLiteral("type"), 1},
       {QStringLiteral("needAlbum"), 0},                {QStringLiteral("needFollow"), 0},
       {QStringLiteral("typeId"), 0}});
  auto hottest = std::make_shared<ZQProgramListApi>(programmeParams(0, kHottest));
  auto newest = std::make_shared<ZQProgramListApi>(programmeParams(0, kNewest));
  // The gateway names each result with the text it was sent as, so both come from one function.
  m_parseJsonDic = {{ZQBatchOperationApi::operationText(*categories), kCategoryItem},
                    {ZQBatchOperationApi::operationText(*announcers), kAnnouncerItem},
                    {ZQBatchOperationApi::operationText(*hottest), kHotProgrammeItem},
                    {ZQBatchOperationApi::operationText(*newest), kNewProgrammeItem}};
  // The name table above has to be in place before the reply arrives, because cacheRadioData uses
  // it to tell the results apart.
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({categories, announcers, hottest, newest});
  const QPointer<ZQRadioVCModel> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, block](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        // A missing reply is passed on as an empty object, which has no list to walk: the fields
        // stay unchanged and the block still runs without an error.
        self->cacheRadioData(reply ? reply->toObject() : QJsonObject());
        if (block) block(std::nullopt, nullptr);
      },
      [self, block](ZQRequest& request) {
        if (!self) return;
        if (block) block(std::nullopt, request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

// Results are matched by name and not by position, so their order in the reply does not matter.
// Categories and announcers are replaced even by nothing, while the programme lists keep their old
// content when the new one is empty.
void ZQRadioVCModel::cacheRadioData(const QJsonObject& reply) {
  auto store = ZQKeyValueStoreHelper::store();
  const QString table = radioTable();
  for (const QJsonValue& element : reply.value(QLatin1String("list")).toArray()) {
    const QString name = element.toObject().value(QLatin1String("name")).toString();
    // A missing result, or one that is not JSON, reads as an empty reply and stores nothing.
    const std::optional<QJsonValue> object = ZQBatchOperationApi::decodedResultOfItem(element);
    const QString item = m_parseJsonDic.value(name);
    if (item == kCategoryItem) {
      m_radioCategorys = object ? ZQRadioCategory::getRadioCategoryListWithDatasource(*object).value_or(ZQList<ZQRadioCategory>())
                                : ZQList<ZQRadioCategory>();
      // Stored whenever the result is JSON, even if no category could be read from it; without a
      // result the older stored item remains.
      if (object) store->putObject(*object, kCategoryItem, table);
    } else if (item == kAnnouncerItem) {
      m_recommendAnns = object ? ZQAnnouncer::getAnnouncerListWithData(*object).value_or(ZQList<ZQAnnouncer>())
                               : ZQList<ZQAnnouncer>();
      if (object) store->putObject(*object, kAnnouncerItem, table);
    } else if (item == kHotProgrammeItem) {
      const ZQList<ZQProgramme> programmes = programmesOf(object);
      // Leaves both the list and the stored item alone. Past this point the result must hold a
      // value, since programmes came out of it, so it can be dereferenced below.
      if (programmes.isEmpty()) continue;
      m_hottest = programmes;
      store->putObject(*object, kHotProgrammeItem, table);
    } else {
      const ZQList<ZQProgramme> programmes = programmesOf(object);
      if (!programmes.isEmpty()) m_newest = programmes;
    }
  }
}

// Fields whose item is not stored keep their present value. The last branch serves the hottest
// programmes, the only other item cacheRadioData writes, and skips an empty list.
bool ZQRadioVCModel::getCacheRadioData() {
  const QList<ZQKeyValueItem> items = ZQKeyValueStoreHelper::store()->getAllItemsFromTable(radioTable());
  if (items.isEmpty()) return false;
  for (const ZQKeyValueItem& item : items) {
    if (item.itemId == kCategoryItem) {
      m_radioCategorys = ZQRadioCategory::getRadioCategoryListWithDatasource(item.itemObject).value_or(ZQList<ZQRadioCategory>());
    } else if (item.itemId == kAnnouncerItem) {
      m_recommendAnns = ZQAnnouncer::getAnnouncerListWithData(item.itemObject).value_or(ZQList<ZQAnnouncer>());
    } else {
      const ZQList<ZQProgramme> programmes = programmesOf(item.itemObject);
      if (!programmes.isEmpty()) m_hottest = programmes;
    }
  }
  return true;
}

void ZQRadioVCModel::refreshRecommendProgrammeDataSourceWithType(qint64 type, Block block) {
  const ZQList<ZQProgramme>& list = programmesOfType(type);
  // The last programme's pId marks where the next page starts: a list ending in pId 812 sends
  // referId 812, and an empty list sends 0.
  const qint64 referId = list.isEmpty() || !list.last() ? 0 : list.last()->pId;
  auto api = std::make_shared<ZQProgramListApi>(programmeParams(referId, type));
  const QPointer<ZQRadioVCModel> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, block, type, referId](ZQRequest& request) {
        if (!self) return;
        // Set only once a reply is in, so a failed request leaves both the selected kind and its
        // list unchanged.
        self->m_recommendProType = type;
        const auto reply = request.responseJSONObject();
        const ZQList<ZQProgramme> page = programmesOf(reply);
        // The page belongs to the kind it was asked for, whatever is shown now.
        if (!page.isEmpty()) {
          ZQList<ZQProgramme>& target = self->listOfType(type);
          // A first page replaces the list instead of extending it. If two first-page requests
          // overlap, both carry referId 0 and the later answer clears the earlier one, so the page
          // does not show up twice.
          if (referId == 0) target.clear();
          target.append(page);
        }
        // Passes on just this page, not the joined list; an empty page arrives as an empty list,
        // whereas a failure gives no list and an error.
        if (block) block(page, nullptr);
      },
      [self, block](ZQRequest& request) {
        if (!self) return;
        if (block) block(std::nullopt, request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
