/*
 * Reads a programme's detail and audio list from the database, branches on which of the two is
 * missing, and passes the gap to one of three fetchers. Each fetcher writes what it received to
 * the database before it calls back. The detail-only and list-only fetchers serve the half-stored
 * cases, where the caller turns their failure into a success with what was already read. The
 * batched fetcher serves the case where nothing is stored and passes its failure on. Audio
 * requests and the downloaded-list query take their order from the same helper, so both sources
 * agree.
 */
#include "PlayAudio/PlayerManager/ZQProgrammeOriginalData.h"

#include <QVariantList>
#include <algorithm>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQProgramAudiosApi.h"
#include "API/ZQProgramDetailApi.h"
#include "data/ZQDBManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"

namespace zq {

namespace {


// A request can fail without carrying an error object; the general network error then stands in,
// so the failure callbacks have something to report.
ZQErrorPtr programmeErrorOf(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::defaultNetworkError();
}

// The sort type is read from the database when the request is built, so a changed order takes
// effect with the next request.
std::shared_ptr<ZQProgramAudiosApi> audiosRequest(qint64 programmeId) {
  return std::make_shared<ZQProgramAudiosApi>(
      QVariantMap{{QStringLiteral("ablumnId"), programmeId},
                  {QStringLiteral("sortType"), ZQProgrammeOriginalData::audioOrderOfProgramme(programmeId)}});
}

// The audios of a programme that has no stored row come out of the table newest first;
// such a programme plays in ascending order, as its audios are requested.
void ascendingWithoutStoredOrder(qint64 programmeId, ZQList<ZQProgrammeAudio>& audios) {
  // The query answers with a negative number when no order is stored; with a stored one the list
  // stays as the table returned it.
  if (ZQDBManager::shareDBManager().queryProgrammeAudioListOrderWithProgrammeId(programmeId) >= 0) return;
  // A null entry counts as section 0, so sections 3, null, 1 become null, 1, 3. The sort is
  // stable: audios with equal sections keep the order they were read in.
  std::stable_sort(audios.begin(), audios.end(), [](const auto& a, const auto& b) {
    return (a ? a->section : 0) < (b ? b->section : 0);
  });
}

// Shared by the detail and audio checks at the end. A stamp of 0 marks a record that was never
// stamped. The comparison is strict: with a lifetime of 100 seconds, an age of 99 passes and an
// age of 100 does not.
bool isStampedWithinLifetime(double insertTime) {
  return insertTime != 0 &&
         Clock::current()->nowSeconds() - insertTime < ZQSimpleDBCache::detailAndSectionsCacheTimeInterval();
}

// Replaces the programme's stored audios with a non-empty fetched list.
void storeAudios(const ZQProgramme& programme, const ZQList<ZQProgrammeAudio>& audios) {
  if (audios.isEmpty()) return;
  auto& db = ZQDBManager::shareDBManager();
  // The old rows go first, so audios missing from the fetched list do not linger beside the new
  // ones. The test above keeps an empty reply from wiping what is stored.
  db.deleteAllAudiosOfProgramme(&programme);
  db.saveProgramme(&programme, audios);
}

}  // namespace

qint64 ZQProgrammeOriginalData::audioOrderOfProgramme(qint64 programmeId) {
  // The negative answer for a missing order is raised to 0, while stored values pass unchanged: -1
  // gives 0, 1 stays 1.
  return std::max<qint64>(ZQDBManager::shareDBManager().queryProgrammeAudioListOrderWithProgrammeId(programmeId), 0);
}

void ZQProgrammeOriginalData::requestPlayOriginalDataWithProgrammeId(qint64 programmeId, qint64 enterListType,
                                                                     DataSuccess originalData,
                                                                     Failure errorInfo) const {
  auto& db = ZQDBManager::shareDBManager();
  std::shared_ptr<ZQProgramme> detail = db.queryProgrammeDetailWithId(programmeId);
  if (detail) {
    QVariantList ids;
    for (qint64 id : detail->announcerIds) ids.append(id);
    const auto announcers = db.queryAnnouncersDetailWithIds(ids);
    // The name comes from the announcer row on every load and replaces what the detail carried. It
    // becomes empty when the lookup gives no list, an empty list or a null first entry.
    detail->nickName = announcers && !announcers->isEmpty() && announcers->first() ? announcers->first()->nickName
                                                                                   : QString();
  }
  const qint64 order = audioOrderOfProgramme(programmeId);

  ZQList<ZQProgrammeAudio> list;
  if (enterListType == 1) {
    for (const auto& record : db.queryAllDownloadedAudioByEntityId(programmeId, ZQPlayerEntityProgramme, order)) {
      // Records that are not programme audios fail the cast and are dropped; if none remains, the
      // next step falls back to the stored audios.
      if (auto audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(record)) list.append(std::move(audio));
    }
  }
  if (list.isEmpty()) {
    // The download query was given the order, but this one takes none, hence the sort that
    // follows.
    list = db.queryAllAudiosOfProgrammeId(programmeId).value_or(ZQList<ZQProgrammeAudio>());
    ascendingWithoutStoredOrder(programmeId, list);
  }

  if (detail && !list.isEmpty()) {
    if (originalData) originalData(detail, list);
    return;
  }
  if (!detail && list.isEmpty()) {
    // The callbacks can be moved away because this branch returns at once and nothing below uses
    // them.
    getProgrammeDetailAndAudiosListDataFromServerWithPId(programmeId, std::move(originalData), std::move(errorInfo));
    return;
  }
  // From here on exactly one half is stored. With a detail present the missing half is the list,
  // so the list captured for the failure case is empty.
  if (detail) {
    // A failed fetch still plays what is known: the detail with an empty list.
    getProgrammeAudioListDataFromServerWithPId(
        detail,
        [detail, originalData](const ZQList<ZQProgrammeAudio>& fetched) {
          if (originalData) originalData(detail, fetched);
        },
        [detail, list, originalData](const ZQErrorPtr&) {
          if (originalData) originalData(detail, list);
        });
    return;
  }
  // Only the detail is missing. The receiver must accept a null programme: it gets one when the
  // fetch fails and also when the reply carries none.
  getProgrommeDetailDataFromServerWithPId(
      programmeId,
      [list, originalData](const std::shared_ptr<ZQProgramme>& fetched) {
        if (originalData) originalData(fetched, list);
      },
      [list, originalData](const ZQErrorPtr&) {
        if (originalData) originalData(nullptr, list);
      });
}

void ZQProgrammeOriginalData::getProgrommeDetailDataFromServerWithPId(qint64 programmeId, DetailSuccess success,
                                                                      Failure failure) const {
  auto api = ZQProgramDetailApi::initWithProgramId(programmeId);
  api->startWithProcessedCompletionBlockWithSuccess(
      [success](ZQRequest& request) {
        // The cast relies on the callback being handed the request that was started above.
        auto& reply = static_cast<ZQProgramDetailApi&>(request);
        std::shared_ptr<ZQProgramme> programme = reply.programe;
        std::shared_ptr<ZQAnnouncer> announcer =
            reply.announcers && !reply.announcers->isEmpty() ? reply.announcers->first() : nullptr;
        if (programme) {
          auto& db = ZQDBManager::shareDBManager();
          if (announcer) {
            // The id list is cut to the first announcer before the row is written, so a later load
            // can find the name through it. Without an announcer the programme keeps the ids and
            // nickname it arrived with.
            programme->announcerIds = {announcer->aId};
            db.insertAnnouncerDetailWith(*announcer);
            programme->nickName = announcer->nickName;
          }
          db.insertLikeOfEntityWithId(programme->pId, ZQPlayerEntityProgramme, programme->like);
          db.updateProgrammeDetail(programme.get());
        }
        // A reply without a programme still counts as a success: nothing is stored and the
        // callback gets null.
        if (success) success(programme);
      },
      [failure](ZQRequest& request) {
        if (failure) failure(programmeErrorOf(request));
      });
}

void ZQProgrammeOriginalData::getProgrammeAudioListDataFromServerWithPId(const std::shared_ptr<ZQProgramme>& programme,
                                                                         ListSuccess success, Failure failure) const {
  // Without a record there is no id to ask for, so the failure is reported before this method
  // returns and no request is sent.
  if (!programme) {
    if (failure) failure(ZQError::defaultNetworkError());
    return;
  }
  auto api = audiosRequest(programme->pId);
  // The closure shares ownership of the programme, which keeps the record alive until the reply is
  // stored under it.
  api->startWithProcessedCompletionBlockWithSuccess(
      [programme, success](ZQRequest& request) {
        const ZQList<ZQProgrammeAudio> list =
            static_cast<ZQProgramAudiosApi&>(request).audioList.value_or(ZQList<ZQProgrammeAudio>());
        storeAudios(*programme, list);
        if (success) success(list);
      },
      [failure](ZQRequest& request) {
        if (failure) failure(programmeErrorOf(request));
      });
}

void ZQProgrammeOriginalData::getProgrammeDetailAndAudiosListDataFromServerWithPId(qint64 programmeId,
                                                                                   DataSuccess dataSuccess,
                                                                                   Failure errorInfo) const {
  auto detailApi = ZQProgramDetailApi::initWithProgramId(programmeId);
  auto audiosApi = audiosRequest(programmeId);
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({detailApi, audiosApi});
  // The batch hands each carried request its part of the reply before it calls back.
  batch->startWithProcessedCompletionBlockWithSuccess(
      [detailApi, audiosApi, dataSuccess](ZQRequest&) {
        // The results are read from the two requests rather than from the batch; capturing them
        // keeps both alive until this runs.
        std::shared_ptr<ZQProgramme> programme = detailApi->programe;
        const ZQList<ZQProgrammeAudio> list = audiosApi->audioList.value_or(ZQList<ZQProgrammeAudio>());
        if (programme) {
          auto& db = ZQDBManager::shareDBManager();
          const ZQList<ZQAnnouncer> announcers = detailApi->announcers.value_or(ZQList<ZQAnnouncer>());
          // Unlike the detail-only fetch, this stores the whole announcer list and takes the ids
          // from the reply's own id list.
          if (!announcers.isEmpty()) db.insertAnnouncersDetailWith(announcers);
          programme->announcerIds = detailApi->announcerIds.value_or(QList<qint64>());
          programme->nickName = !announcers.isEmpty() && announcers.first() ? announcers.first()->nickName : QString();
          db.insertLikeOfEntityWithId(programme->pId, ZQPlayerEntityProgramme, programme->like);
          db.updateProgrammeDetail(programme.get());
          // The audios are saved under the programme's record, so without one they are passed to
          // the callback but not stored.
          storeAudios(*programme, list);
        }
        if (dataSuccess) dataSuccess(programme, list);
      },
      [errorInfo](ZQRequest& request) {
        if (errorInfo) errorInfo(programmeErrorOf(request));
      });
}

// The loading path above does not consult this, so a false answer does not stop it from using the
// row.
bool ZQProgrammeOriginalData::checkProgrammeDetailCacheIsValid(const ZQProgramme* programme) const {
  return programme && isStampedWithinLifetime(programme->insertDBTime);
}

bool ZQProgrammeOriginalData::checkProgrammeAudioCacheIsValid(const ZQProgrammeAudio* audio) const {
  return audio && isStampedWithinLifetime(audio->insertDBTime);
}

}  // namespace zq
