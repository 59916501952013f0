/*
 * Loads collection rows page by page into dataSource. pageRequest decides from the kind and the
 * last row held where the next page comes from, and requstListenFolderListData carries that out
 * against the local store, the public list API or the collection manager. Both server routes end
 * in the same success and failure handlers, which hold the model through a QPointer, so a reply
 * that outlives it changes nothing and calls nobody. folderType has to be set before loading,
 * since it picks the route.
 */
#include "social/ui/collections/ZQListenFolderListVCModel.h"

#include <QPointer>

#include "API/ZQFolderListApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQListenCollection.h"
#include "social/ZQListenCollectionManager.h"

namespace zq {

namespace {
constexpr qint64 kListenFolderListVCModelPageSize = 20;
constexpr qint64 kCollectedPageSize = 200;
}  // namespace

ZQListenFolderListVCModel::PageRequest ZQListenFolderListVCModel::pageRequest(qint64 kind,
                                                                              const ZQList<ZQListenCollection>& rows) {
  // An untouched PageRequest already means the local store, so kind 4 with no rows returns it as
  // it is.
  PageRequest r;
  if (kind == 4 && rows.isEmpty()) return r;
  const bool publicKind = kind > 4;
  const bool first = rows.isEmpty();
  r.opType = first ? QStringLiteral("H") : QStringLiteral("T");
  // The last row held is the cursor, and public lists take it from another field than the
  // manager's lists. Kind 6 whose last row has referId 300 gives opType "T", referId 300, size 20
  // and publicType 2.
  if (!first && rows.last()) r.referId = publicKind ? rows.last()->referId : rows.last()->collectFolderId;
  if (publicKind) {
    r.source = Source::PublicFolders;
    r.pageSize = kListenFolderListVCModelPageSize;
    r.publicType = kind - 4;
    return r;
  }
  const bool collected = kind == 2 || kind == 4;
  r.source = collected ? Source::CollectedFolders : Source::CreatedFolders;
  r.managerType = collected ? 2 : 1;
  r.pageSize = collected ? kCollectedPageSize : kListenFolderListVCModelPageSize;
  return r;
}

void ZQListenFolderListVCModel::reloadLocalCollectedFolders() {
  dataSource = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(2);
}

void ZQListenFolderListVCModel::requstListenFolderListData(PageBlock completion) {
  const PageRequest r = pageRequest(folderType, dataSource);
  if (r.source == Source::LocalCollected) {
    dataSource.append(ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(2));
    // The page handed over here is dataSource itself, so its count covers every row held.
    if (completion) completion(&dataSource, nullptr);
    return;
  }
  QPointer<ZQListenFolderListVCModel> self(this);
  auto success = [self, r, completion](const ZQList<ZQListenCollection>& page) {
    if (!self) return;
    // A referId of 0 marks a first page, which replaces the rows; later pages are appended.
    // Clearing waits for the reply, so a failed load keeps what was there.
    if (r.referId == 0) self->dataSource.clear();
    self->dataSource.append(page);
    if (completion) completion(&page, nullptr);
  };
  auto failure = [self, completion](const ZQErrorPtr& error) {
    if (self && completion) completion(nullptr, error);
  };
  if (r.source == Source::PublicFolders) {
    auto api = std::make_shared<ZQFolderListApi>(QVariantMap{{QStringLiteral("size"), r.pageSize},
                                                             {QStringLiteral("referId"), r.referId},
                                                             {QStringLiteral("opType"), r.opType},
                                                             {QStringLiteral("type"), r.publicType}});
    api->startWithProcessedCompletionBlockWithSuccess(
        [success, failure](ZQRequest& request) {
          const auto list = ZQListenCollection::converFolderListFromServerData(
              request.responseJSONObject().value_or(QJsonValue()));
          if (!list) {
            // A reply that converts to no list is reported as a failure with code -1, whereas an
            // empty list counts as a successful page.
            failure(std::make_shared<ZQError>(QStringLiteral("数据错误"), -1));
            return;
          }
          success(*list);
        },
        [failure](ZQRequest& request) { failure(request.error()); });
    return;
  }
  // Storing the id keeps later pages on the same user even if the active one changes in between.
  if (folderUserId == 0) folderUserId = ZQUserManager::shareUserManager().activeUserId();
  ZQListenCollectionManager::getFolderListWithType(r.managerType, r.opType, r.pageSize, r.referId, folderUserId,
                                                   success, failure);
}

void ZQListenFolderListVCModel::refreshLoginUserCollectionFolderListData(PageBlock completion) {
  QPointer<ZQListenFolderListVCModel> self(this);
  ZQListenCollectionManager::getFolderListWithType(
      2, QStringLiteral("H"), kCollectedPageSize, 0, ZQUserManager::shareUserManager().activeUserId(),
      [self, completion](const ZQList<ZQListenCollection>& page) {
        if (!self) return;
        // The completion still receives an empty page, so the caller can tell that nothing came
        // although the old rows stay.
        if (!page.isEmpty()) self->dataSource = page;
        if (completion) completion(&page, nullptr);
      },
      [self, completion](const ZQErrorPtr& error) {
        if (self && completion) completion(nullptr, error);
      });
}

}  // namespace zq
