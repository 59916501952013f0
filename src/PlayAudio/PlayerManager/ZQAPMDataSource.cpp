/*
 * Loads the play list of the current book or programme and decides when a neighbouring page is
 * needed. What is playing comes as a snapshot from the installed state provider, read anew by each
 * operation that needs it. A load cancels the previous one, wraps the caller's callbacks and hands
 * them to the original-data object, which does the fetching. The shared instance also reacts to
 * login changes and serves as the page reload of ZQALPDataSource.
 */
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"

#include <mutex>

#include "PlayAudio/PlayerManager/ZQALPDataSource.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {

namespace {
constexpr qint64 kDownloadedList = 1;

std::mutex g_stateMutex;
ZQAPMDataSource::StateProvider& stateSlot() {
  static ZQAPMDataSource::StateProvider provider;
  return provider;
}
}  // namespace

ZQAPMDataSource& ZQAPMDataSource::shareInstance() {
  // Created once and never deleted, so the raw pointer held by the observer and the reload below
  // stays valid.
  static ZQAPMDataSource* instance = [] {
    auto* pager = new ZQAPMDataSource();
    NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kLoginUserChangeNotice), nullptr,
        [pager](const Notification& notification) { pager->changeUserSuccess(notification); });
    ZQALPDataSource::setPageReload([pager](qint64 index, std::function<void()> success,
                                           std::function<void(const ZQErrorPtr&)> failure) {
      pager->ampds_loadListWithIndex(
          index,
          [success](const std::shared_ptr<ZQBaseModel>&, const QList<std::shared_ptr<ZQBaseModel>>&) {
            if (success) success();
          },
          [failure](const ZQErrorPtr& error) {
            if (failure) failure(error);
          });
    });
    return pager;
  }();
  return *instance;
}

// The load callbacks hold m_self weakly and go quiet once it has expired.
ZQAPMDataSource::ZQAPMDataSource() : m_self(std::make_shared<ZQAPMDataSource*>(this)) {}

void ZQAPMDataSource::setStateProvider(StateProvider provider) {
  std::lock_guard lock(g_stateMutex);
  stateSlot() = std::move(provider);
}

// The provider is copied under the lock and called outside it, so it may itself call
// setStateProvider. Without a provider the answer is a default ZQAPMState.
ZQAPMState ZQAPMDataSource::state() const {
  StateProvider provider;
  {
    std::lock_guard lock(g_stateMutex);
    provider = stateSlot();
  }
  return provider ? provider() : ZQAPMState{};
}

// Created on first use; a cancel drops the object, so the next load starts with a fresh one.
std::shared_ptr<ZQPlayOriginalData> ZQAPMDataSource::originalData() {
  if (!m_originalData) m_originalData = ZQPlayOriginalData::create();
  return m_originalData;
}

// Turns the paging constants into the numbers the book request takes; an unknown direction loads
// the current page.
qint64 ZQAPMDataSource::requestDirection(qint64 direction) {
  switch (direction) {
    case CurrentPage:
      return 1;
    case NextPage:
      return 2;
    case PreviousPage:
      return 0;
    default:
      return 1;
  }
}

bool ZQAPMDataSource::ampds_needLoadCurPage() const {
  const ZQAPMState s = state();
  return s.listType != kDownloadedList && s.playList.isEmpty();
}

// True only when the current track is the last one loaded and the book goes on beyond it. With 50
// tracks in sequence 0, section 20 at the end gives 20 < 50 and asks for more, while section 50
// does not. In sequence 1 the sections run downwards, so the end is section 1.
bool ZQAPMDataSource::ampds_needLoadNextPage() const {
  const ZQAPMState s = state();
  if (s.listType == kDownloadedList || s.entityType != ZQPlayerEntityBook) return false;
  if (!s.curPlayItem || s.playList.isEmpty() || !s.playList.last()) return false;
  if (s.curPlayItem->pId != s.playList.last()->pId) return false;
  const quint64 section = static_cast<quint64>(s.curPlayItem->section);
  // Without an album the count is 0, so sequence 0 never asks for a next page.
  const quint64 count = s.curPlayAlbum ? s.curPlayAlbum->albumTrackCount() : 0;
  if (s.listSequenceType == 0) return section < count;
  if (s.listSequenceType == 1) return s.curPlayItem->section > 1;
  return false;
}

// The mirror of the next-page check, made at the first loaded track. In sequence 0 there are
// earlier tracks unless the section is 1; in sequence 1 the earlier tracks have higher sections,
// so with 50 tracks section 31 asks for a page and section 50 does not.
bool ZQAPMDataSource::ampds_needLoadPrePage() const {
  const ZQAPMState s = state();
  if (s.listType == kDownloadedList || s.entityType != ZQPlayerEntityBook) return false;
  if (!s.curPlayItem || s.playList.isEmpty() || !s.playList.first()) return false;
  if (s.curPlayItem->pId != s.playList.first()->pId) return false;
  const quint64 section = static_cast<quint64>(s.curPlayItem->section);
  const quint64 count = s.curPlayAlbum ? s.curPlayAlbum->albumTrackCount() : 0;
  if (s.listSequenceType == 0) return s.curPlayItem->section != 1;
  if (s.listSequenceType == 1) return section < count;
  return false;
}

// Wraps the caller's callbacks so that each may be empty and neither runs after this object is
// gone.
void ZQAPMDataSource::installCompletions(ZQPlayListSuccess success, ZQPlayListFailure failure) {
  std::weak_ptr<ZQAPMDataSource*> weak = m_self;
  m_loadSuccess = [weak, success](const std::shared_ptr<ZQBaseModel>& detail,
                                  const QList<std::shared_ptr<ZQBaseModel>>& list) {
    if (weak.expired()) return;
    if (success) success(detail, list);
  };
  m_loadFailure = [weak, failure](const ZQErrorPtr& error) {
    if (weak.expired()) return;
    if (failure) failure(error);
  };
}

void ZQAPMDataSource::requestBookPage(const ZQAPMState& s, qint64 direction) {
  originalData()->requestPlayOriginalDataWithBookId(s.entityId, s.subEntityIndex, direction, s.listType,
                                                    m_loadSuccess, m_loadFailure);
}

void ZQAPMDataSource::ampds_loadListWithDirection(qint64 direction, ZQPlayListSuccess success,
                                                  ZQPlayListFailure failure) {
  // Has to precede installCompletions, because the cancel clears the very members that it fills.
  ampds_cancelLoadEntityData();
  installCompletions(std::move(success), std::move(failure));
  const ZQAPMState s = state();
  if (s.entityType == ZQPlayerEntityBook) {
    requestBookPage(s, requestDirection(direction));
  } else if (s.entityType == ZQPlayerEntityProgramme) {
    originalData()->requestPlayOriginalDataWithProgrammeId(s.entityId, s.listType, m_loadSuccess, m_loadFailure);
  }
}

// The index is ignored: the page is chosen by the state's subEntityIndex. If the state already has
// a sub-entity, success runs at once with a null detail and an empty list, and a load in progress
// is left alone.
void ZQAPMDataSource::ampds_loadListWithIndex(qint64 /*index*/, ZQPlayListSuccess success,
                                              ZQPlayListFailure failure) {
  const ZQAPMState s = state();
  if (s.hasSubEntity) {
    if (success) success(nullptr, {});
    return;
  }
  ampds_cancelLoadEntityData();
  installCompletions(std::move(success), std::move(failure));
  requestBookPage(s, requestDirection(CurrentPage));
}

void ZQAPMDataSource::ampds_cancelLoadEntityData() {
  m_loadSuccess = nullptr;
  m_loadFailure = nullptr;
  // Uses the member and not originalData(), which would create an object just to cancel it.
  if (m_originalData) m_originalData->cancelRequestPlayOriginalData();
  m_originalData.reset();
}

// Reloads the current page only for a book in the online list whose stored pay type is not 0;
// otherwise the list stays as it is. The reload goes through the usual cancel, so it replaces a
// load in progress.
void ZQAPMDataSource::changeUserSuccess(const Notification&) {
  const ZQAPMState s = state();
  if (s.entityType != ZQPlayerEntityBook || s.listType != 0) return;
  if (ZQDBManager::shareDBManager().getPayTypeByBookId(s.entityId) == 0) return;
  ampds_loadListWithDirection(
      CurrentPage, [](const std::shared_ptr<ZQBaseModel>&, const QList<std::shared_ptr<ZQBaseModel>>&) {},
      [](const ZQErrorPtr&) {});
}

}  // namespace zq
