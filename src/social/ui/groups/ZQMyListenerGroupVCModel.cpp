/*
 * Holds the joined groups in memory and fills them from the stored record or from the server. Both
 * loads end in one request method, where the type "H" replaces the list and stores it and "T"
 * appends to it. The success block can therefore run without any server answer, from a fresh
 * record or from an old one after a failed first page.
 */
#include "social/ui/groups/ZQMyListenerGroupVCModel.h"

#include "API/ZQGetGroupListApi.h"
#include "data/ZQCacheHelper.h"
#include "models/ZQListenerGroupDetail.h"

#include <QPointer>

namespace zq {

namespace {
QString myGroupsRecord() { return QString::fromLatin1(ZQCacheHelper::kMyGroupsKey); }
}  // namespace

// The table is created up front, so later reads and writes of the record find it.
ZQMyListenerGroupVCModel::ZQMyListenerGroupVCModel(QObject* parent) : ZQBaseVCModel(parent) { createCacheTable(); }

void ZQMyListenerGroupVCModel::createCacheTable() const { ZQCacheHelper::createListenerGroupsTable(); }

void ZQMyListenerGroupVCModel::cacheData() const {
  if (!m_myGroups.isEmpty()) ZQCacheHelper::cacheListenerGroups(m_myGroups, myGroupsRecord());
}

ZQOptionalList<ZQListenerGroupDetail> ZQMyListenerGroupVCModel::getCacheDataIgnoreExpire(bool ignoreExpire) const {
  return ZQCacheHelper::getListenerGroups(myGroupsRecord(), ignoreExpire);
}

void ZQMyListenerGroupVCModel::cleanCache() const { ZQCacheHelper::deleteListenerGroups(myGroupsRecord()); }

void ZQMyListenerGroupVCModel::loadDataWithSuccessListBlock(ListSuccess success, Failure failure, bool ignoreCache) {
  // Besides reporting a hit, this puts the stored list into m_myGroups, which the answering block
  // below then delivers. A list that is present but empty counts as a hit; a miss leaves
  // m_myGroups alone.
  const auto readFresh = [this] {
    const auto cached = getCacheDataIgnoreExpire(false);
    if (cached) m_myGroups = *cached;
    return bool(cached);
  };
  loadWithCache(freshCopyOr(readFresh,
                            [this, success, failure] {
                              requestDataFromRemoteWithReferId(0, kPageSize, QStringLiteral("H"), success, failure);
                            }),
                answering<ZQMyListenerGroupVCModel>([success](ZQMyListenerGroupVCModel* model) {
                  if (success) success(model->m_myGroups, model);
                }),
                nullptr, ignoreCache);
}

void ZQMyListenerGroupVCModel::loadMoreDataWithSuccessListBlock(ListSuccess success, Failure failure) {
  // The last id held marks where the next page starts: with groups 31, 27 and 12 the request
  // carries 12.
  const qint64 referId = m_myGroups.isEmpty() ? 0 : m_myGroups.last()->groupId;
  requestDataFromRemoteWithReferId(referId, kPageSize, QStringLiteral("T"), std::move(success), std::move(failure));
}

void ZQMyListenerGroupVCModel::requestDataFromRemoteWithReferId(qint64 referId, qint64 size, const QString& opType,
                                                                ListSuccess success, Failure failure) {
  auto api = ZQGetGroupListApi::initWithType(0, size, referId, opType);
  const bool firstPage = opType == QLatin1String("H");
  QPointer<ZQMyListenerGroupVCModel> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, api, firstPage](ZQRequest&) {
        if (!self) return;
        if (firstPage) {
          // Replacing drops pages appended earlier, so after a refresh the next "T" request
          // continues from the end of page one.
          self->m_myGroups = api->groupList;
          self->cacheData();
        } else {
          self->m_myGroups.append(api->groupList);
        }
        // Passes the page received, not the whole list; the screen compares its size with
        // kPageSize to see whether more may follow.
        if (success) success(api->groupList, self);
      },
      [self, success, failure, firstPage](ZQRequest& request) {
        if (!self) return;
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        // Limited to the first page, since for a later one the stored copy would replace a longer
        // list already on show.
        if (firstPage) {
          const auto cached = self->getCacheDataIgnoreExpire(true);
          // An empty stored list does not count, so the failure is reported.
          if (cached && !cached->isEmpty()) {
            self->m_myGroups = *cached;
            if (success) success(*cached, self);
            return;
          }
        }
        if (failure) failure(error, self);
      });
}

}  // namespace zq
