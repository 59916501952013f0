/*
 * Loads a programme's detail and related programmes and merges the detail into the programme
 * object the model holds. loadDataWithSuccessBlock hands loadWithCache three callbacks: cachedData
 * for the stored copy, isCacheValid for its age and getDataFromServerWithSuccess for the request.
 * A reply is merged, its uploader and like flag are stored, the caller is told, and only then is
 * the detail row written. Collected and liked states are not kept here but queried by programme
 * id, so whatever changes them must reach the database first.
 */
#include "detail/ui/ZQLProgrammeDetailAndCommentVCModel.h"

#include "API/ZQErrorManager.h"
#include "API/ZQProgramDetailApi.h"
#include "API/ZQRelativeRecommendApi.h"
#include "data/ZQDBManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "social/ZQUserCollectionSync.h"

#include <QJsonObject>
#include <QPointer>

namespace zq {

ZQLProgrammeDetailAndCommentVCModel::ZQLProgrammeDetailAndCommentVCModel(QObject* parent) : ZQBaseVCModel(parent) {}

// Without a programme the id is 0, and the queries and requests built on it still run with that
// id.
qint64 ZQLProgrammeDetailAndCommentVCModel::programmeId() const { return programme ? programme->pId : 0; }

bool ZQLProgrammeDetailAndCommentVCModel::isMarked() const {
  return ZQDBManager::shareDBManager().queryProgrammeIsMarked(programmeId());
}

bool ZQLProgrammeDetailAndCommentVCModel::isLike() const {
  return ZQDBManager::shareDBManager().checkEntityIsLikeWithId(programmeId(), kEntityType);
}

void ZQLProgrammeDetailAndCommentVCModel::loadDataWithSuccessBlock(Success success, Failure failure) {
  // The lambdas' parameter types select the typed overload below. With the untyped callbacks
  // passed on unchanged, this function would call itself without end.
  loadDataWithSuccessBlock(
      [success](ZQLProgrammeDetailAndCommentVCModel* model) {
        if (success) success(QVariant::fromValue(static_cast<QObject*>(model)));
      },
      [failure](const ZQErrorPtr& error, ZQLProgrammeDetailAndCommentVCModel*) {
        if (failure) failure(error);
      });
}

void ZQLProgrammeDetailAndCommentVCModel::loadDataWithSuccessBlock(DetailSuccess success, DetailFailure failure) {
  loadWithCache({.readCache = [this] { return cachedData(); },
                 .cacheIsValid = [this] { return isCacheValid(); },
                 .request =
                     [this](Success s, Failure f) {
                       // A programme that is gone does not stand in with its stored detail.
                       auto fallback = fallingBackToCache([this] { return cachedData(); }, s, f);
                       // fallback was given s and f as copies before the moves in this call. Built
                       // later, it could receive emptied functions.
                       getDataFromServerWithSuccess(
                           [this, s = std::move(s)] {
                             if (s) s(QVariant::fromValue(static_cast<QObject*>(this)));
                           },
                           [fallback = std::move(fallback), f = std::move(f)](const ZQErrorPtr& error) {
                             // A null error is read as kZQNoErrorCode, so the comparison below
                             // never dereferences it.
                             const qint64 code = error ? error->errorCode() : kZQNoErrorCode;
                             if (code != kMissingCode) fallback(error);
                             else if (f) f(error);
                           });
                     }},
                answering<ZQLProgrammeDetailAndCommentVCModel>(std::move(success)),
                failingWith<ZQLProgrammeDetailAndCommentVCModel>(std::move(failure)));
}

void ZQLProgrammeDetailAndCommentVCModel::getDataFromServerWithSuccess(
    std::function<void()> success, std::function<void(const ZQErrorPtr&)> failure) {
  auto api = ZQProgramDetailApi::initWithProgramId(programmeId());
  QPointer<ZQLProgrammeDetailAndCommentVCModel> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        auto& reply = static_cast<ZQProgramDetailApi&>(request);
        const std::shared_ptr<ZQProgramme> fetched = reply.programe;
        // Only the first announcer of a reply counts. Without one, the model's earlier announcers
        // stay as they are.
        const std::shared_ptr<ZQAnnouncer> uploader =
            reply.announcers && !reply.announcers->isEmpty() ? reply.announcers->first() : nullptr;
        // programme is a public member and can have been cleared while the request was under way,
        // so it is tested along with the reply.
        if (!fetched || !self->programme) {
          // Nothing usable came back: say so instead of leaving the caller waiting.
          if (failure) failure(ZQErrorManager::errorWithCode(kBadReplyCode));
          return;
        }
        // Set on the fetched record before the merge, so that the merge carries it over:
        // announcers 7 and 9 leave announcerIds as {7}. cachedData later finds the uploader
        // through the ids in the stored row.
        if (uploader) fetched->announcerIds = QList<qint64>{uploader->aId};
        // The merge copies empty values too: a reply without "user" empties announcerIds.
        self->programme->combineProgramme(*fetched);
        ZQDBManager& db = ZQDBManager::shareDBManager();
        if (uploader) {
          db.insertAnnouncerDetailWith(*uploader);
          self->announcers = ZQList<ZQAnnouncer>{uploader};
          // Has to follow the merge, which would otherwise overwrite the name with the reply's own
          // value.
          self->programme->nickName = uploader->nickName;
        }
        // isLike reads the database, so the flag is stored before success runs and may ask for it.
        db.insertLikeOfEntityWithId(fetched->pId, kEntityType, fetched->like);
        // Keeps the record alive for the write below even if success closes the page and destroys
        // the model. self is not used after the callback.
        const std::shared_ptr<ZQProgramme> merged = self->programme;
        if (success) success();
        // Written after the callback, with the time of writing as its insert time.
        db.updateProgrammeDetail(merged.get());
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

// The merge comes before the uploader lookup, so a false return can still leave the programme
// changed by the stored row.
bool ZQLProgrammeDetailAndCommentVCModel::cachedData() {
  if (!programme) return false;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  const std::shared_ptr<ZQProgramme> row = db.queryProgrammeDetailWithId(programme->pId);
  if (!row) return false;
  programme->combineProgramme(*row);
  QVariantList ids;
  for (qint64 id : row->announcerIds) ids.append(id);
  ZQOptionalList<ZQAnnouncer> stored = ids.isEmpty() ? std::nullopt : db.queryAnnouncersDetailWithIds(ids);
  // An empty list or a null first entry counts as no uploader, since the name is read from that
  // entry below.
  if (!stored || stored->isEmpty() || !stored->first()) return false;
  announcers = std::move(stored);
  programme->nickName = announcers->first()->nickName;
  return true;
}

bool ZQLProgrammeDetailAndCommentVCModel::isCacheValid() const {
  if (!programme || programme->insertDBTime == 0) return false;
  // With an insert time of 1000 and a lifetime of 1800 seconds, the copy is fresh at 2799 (age
  // 1799) and stale at 2800.
  const double age = Clock::current()->nowSeconds() - programme->insertDBTime;
  return age < ZQSimpleDBCache::detailAndSectionsCacheTimeInterval();
}

void ZQLProgrammeDetailAndCommentVCModel::loadProgramRecommendSuccess(RecommendSuccess success, DetailFailure failure) {
  auto api = ZQRelativeRecommendApi::initWithEntityType(kEntityType, programmeId(), kRecommendSize);
  QPointer<ZQLProgrammeDetailAndCommentVCModel> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        ZQList<ZQProgramme> list;
        // Entries of another type, and null ones, fail the cast and are dropped, so the list can
        // be shorter than the reply.
        for (const auto& item : static_cast<ZQRelativeRecommendApi&>(request).recommendEntitys)
          if (auto p = std::dynamic_pointer_cast<ZQProgramme>(item)) list.append(std::move(p));
        // Replaced as a whole before success runs, so the callback finds the same list in the
        // model as in its argument.
        self->recommendPrograms = list;
        if (success) success(list, self);
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
      });
}

bool ZQLProgrammeDetailAndCommentVCModel::markProgrammeWithListenCollection(const ZQListenCollection& collection) {
  return programme && saveCollectionWithProgramme(*programme, &collection);
}

bool ZQLProgrammeDetailAndCommentVCModel::unmarkProgrammeWithCollection(const std::shared_ptr<ZQCollection>& collection) {
  return deleteWithCollection(collection);
}

}  // namespace zq
