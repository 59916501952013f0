/*
 * Loads a programme's audio list, either from finished downloads or from the stored copy and the
 * server, and keeps its order, check marks and pending auto-play. A load enters through
 * loadDataWithSuccessListBlock, which wraps the success block with the auto-play step, takes the
 * stored order, empties the list and then branches on displayListType. The online branch hands its
 * cache reader, expiry test and request to loadWithCache. Replies pass through storeServerList, so
 * the list delivered after one is read from the database and not from the reply. The check marks
 * live beside the list: they are made on demand at its current length and stay until they are
 * reset.
 */
#include "detail/ui/ZQLProgrammeContentListVCModel.h"

#include "API/ZQProgramAudiosApi.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "screen/ui/ZQNavigationBarItem.h"

#include <QPointer>
#include <algorithm>

namespace zq {

ZQLProgrammeContentListVCModel::ZQLProgrammeContentListVCModel(QObject* parent) : ZQBaseVCModel(parent) {}

void ZQLProgrammeContentListVCModel::loadDataWithSuccessListBlock(Success success, Failure failure) {
  loadDataWithSuccessListBlock(
      [success](const ZQOptionalList<ZQProgrammeAudio>&, ZQLProgrammeContentListVCModel* model) {
        if (success) success(QVariant::fromValue(static_cast<QObject*>(model)));
      },
      [failure](const ZQErrorPtr& error, ZQLProgrammeContentListVCModel*) {
        if (failure) failure(error);
      });
}

void ZQLProgrammeContentListVCModel::loadDataWithSuccessListBlock(ListSuccess success, ListFailure failure) {
  // Wrapped before the branch, so the downloaded and the online path both get the auto-play step.
  if (success) success = buildSuccessBlock(std::move(success));
  const qint64 pId = programme ? programme->pId : 0;
  const qint64 stored = ZQDBManager::shareDBManager().queryProgrammeAudioListOrderWithProgrammeId(pId);
  // A negative answer leaves orderType as it is. Set before the branch because both paths read it:
  // the local query for its sort, the request for "sortType".
  if (stored >= 0) orderType = stored;
  // Empties the list but keeps it present, so audioCount() is 0 until the chosen path puts rows
  // in.
  if (audios) audios->clear();
  if (displayListType == 1) loadLocalDataWithSuccessListBlock(std::move(success), std::move(failure));
  else loadOnlineDataWithSuccessListBlock(std::move(success), std::move(failure));
}

void ZQLProgrammeContentListVCModel::loadLocalDataWithSuccessListBlock(ListSuccess success, ListFailure failure) {
  const qint64 pId = programme ? programme->pId : 0;
  const ZQList<ZQBaseModel> rows =
      ZQDBManager::shareDBManager().queryAllDownloadedAudioByEntityId(pId, ZQPlayerEntityProgramme, orderType == 0 ? 0 : 1);
  ZQList<ZQProgrammeAudio> list;
  for (const auto& row : rows)
    if (auto audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(row)) list.append(audio);
  if (list.isEmpty()) {
    // The page gets a present, empty list rather than none. The null error tells "nothing
    // downloaded" apart from a failed request, which carries an error.
    if (!audios) audios = ZQList<ZQProgrammeAudio>();
    if (failure) failure(nullptr, this);
    return;
  }
  audios = list;
  if (success) success(audios, this);
}

void ZQLProgrammeContentListVCModel::loadOnlineDataWithSuccessListBlock(ListSuccess success, ListFailure failure) {
  loadWithCache({.readCache = [this] { return cachedData(); },
                 // isCacheValid answers whether the stored list has expired.
                 .cacheIsValid = [this] { return !isCacheValid(); },
                 .request =
                     [this](Success s, Failure f) {
                       // Built while `s` still holds the block: the call below moves it away, so
                       // swapping the two would give the fallback an empty success block. The test
                       // runs when it is called and sees the rows the list has by then.
                       auto fallback = fallingBackToCache([this] { return audioCount() > 0; }, s, std::move(f));
                       getDataFromServerWithSuccess(
                           [this, s = std::move(s)] {
                             if (s) s(QVariant::fromValue(static_cast<QObject*>(this)));
                           },
                           std::move(fallback));
                     }},
                answering<ZQLProgrammeContentListVCModel>(
                    [success = std::move(success)](ZQLProgrammeContentListVCModel* model) {
                      if (success) success(model->audios, model);
                    }),
                failingWith<ZQLProgrammeContentListVCModel>(std::move(failure)));
}

void ZQLProgrammeContentListVCModel::getDataFromServerWithSuccess(std::function<void()> success,
                                                                   std::function<void(const ZQErrorPtr&)> failure) {
  const qint64 pId = programme ? programme->pId : 0;
  auto api = std::make_shared<ZQProgramAudiosApi>(
      QVariantMap{{QStringLiteral("ablumnId"), pId}, {QStringLiteral("sortType"), orderType}});
  QPointer<ZQLProgrammeContentListVCModel> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        // Stored before success is reported, because the blocks further up read model->audios and
        // not the reply. After an empty reply they get whatever list was there.
        self->storeServerList(static_cast<ZQProgramAudiosApi&>(request).audioList);
        if (success) success();
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        // A request that failed without an error object still reports one, the default network
        // error.
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQLProgrammeContentListVCModel::storeServerList(const ZQOptionalList<ZQProgrammeAudio>& list) {
  if (!list || list->isEmpty() || !programme) return;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  // The list changes only when the replacement succeeded; otherwise the rows already shown stay.
  if (db.replaceAllAudiosOfProgramme(programme.get(), list)) audios = db.queryAllAudiosOfProgrammeId(programme->pId);
}

ZQLProgrammeContentListVCModel::ListSuccess ZQLProgrammeContentListVCModel::buildSuccessBlock(ListSuccess success) {
  if (!success) return nullptr;
  return [success](const ZQOptionalList<ZQProgrammeAudio>& list, ZQLProgrammeContentListVCModel* model) {
    if (!model) return;
    QPointer<ZQLProgrammeContentListVCModel> self(model);
    if (!list || list->isEmpty()) {
      // An empty delivery keeps autoPlayingAudio, so a later delivery with rows can still start
      // it.
      success(list, model);
      return;
    }
    success(model->audios, model);
    // The block may have ended the page and its model.
    if (!self || !self->autoPlayingAudio || !self->programme) return;
    const std::shared_ptr<ZQProgrammeAudio> wanted = self->autoPlayingAudio;
    // Cleared before the player is called, so the second delivery of the same load, or a load
    // begun from within that call, does not start the audio again.
    self->autoPlayingAudio = nullptr;
    // With aId 0 the saved position is ignored: playTime 95 starts at 0, while aId 12 with
    // playTime 95 starts at 95.
    const double start = wanted->aId == 0 ? 0 : wanted->playTime;
    screensPlayManager().apm_playWithEntityId(self->programme->pId, ZQPlayerEntityProgramme, wanted->section,
                                              self->displayListType, start);
  };
}

bool ZQLProgrammeContentListVCModel::cachedData() {
  const qint64 pId = programme ? programme->pId : 0;
  ZQOptionalList<ZQProgrammeAudio> stored = ZQDBManager::shareDBManager().queryAllAudiosOfProgrammeId(pId);
  // Returns before touching `audios`, so a miss leaves the current list alone.
  if (!stored || stored->isEmpty()) return false;
  audios = std::move(stored);
  return true;
}

bool ZQLProgrammeContentListVCModel::isCacheValid() const {
  if (!audios || audios->isEmpty() || !audios->first()) return false;
  // The first row's time stands for the whole list, since a reply replaces the rows together.
  const double age = Clock::current()->nowSeconds() - audios->first()->insertDBTime;
  return age > ZQSimpleDBCache::detailAndSectionsCacheTimeInterval();
}

void ZQLProgrammeContentListVCModel::reverseOrder() {
  // Reversing in place gives the other order without a request. The order saved below is the one
  // the next load takes up.
  if (audios) std::reverse(audios->begin(), audios->end());
  orderType = orderType == 0 ? 1 : 0;
  if (programme) ZQDBManager::shareDBManager().saveProgrammeAudioListWithProgrammeId(programme->pId, orderType);
}

ObservableList<bool>& ZQLProgrammeContentListVCModel::selectedIndexPaths() {
  if (!m_selectedValid) {
    // Set before the items are filled in, so an observer that reads the marks during setItems gets
    // them instead of starting a second fill.
    m_selectedValid = true;
    m_selectedIndexPaths.setItems(QList<bool>(audioCount(), false));
  }
  return m_selectedIndexPaths;
}

void ZQLProgrammeContentListVCModel::resetSelectedIndexPaths() {
  m_selectedValid = false;
  m_selectedIndexPaths.setItems({});
}

void ZQLProgrammeContentListVCModel::replaceObjectInSelectedIndexPathsAtIndex(int index, bool checked) {
  // The accessor makes missing marks first, so `index` meets a list as long as the audios.
  // selectedCount is not changed here; the caller keeps it in step.
  selectedIndexPaths().replace(index, checked);
}

void ZQLProgrammeContentListVCModel::clearSelectedIndexPaths() {
  // Called for its effect: missing marks are created first, so the reset starts from a filled
  // list.
  selectedIndexPaths();
  resetSelectedIndexPaths();
  selectedCount = 0;
}

bool ZQLProgrammeContentListVCModel::isSelectedItemNeedDelete() {
  // Looks at the marks themselves and not at selectedCount; with no rows the answer is false.
  const QList<bool>& flags = selectedIndexPaths().items();
  return std::any_of(flags.begin(), flags.end(), [](bool b) { return b; });
}

}  // namespace zq
