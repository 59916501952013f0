/*
 * Answers questions about the item in the audio player by taking its type and id from the player
 * and looking up the stored record under that id in the database. The refresh adds a server round
 * trip: it notes the item in a Subject, accepts a valid stored detail at once, and otherwise
 * fetches a new one and merges it into the player's own record. Both fetch branches share one
 * failure handler, and each answer is checked against the Subject before it touches anything.
 */
#include "player/ui/ZQPlayMainVM.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "PlayAudio/PlayerManager/ZQProgrammeOriginalData.h"
#include "data/ZQDBManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "models/ZQServerCode.h"
#include "screen/ui/ZQNavigationBarItem.h"

#include <QPointer>
#include <typeindex>

namespace zq {

namespace {


// What was asked about: a late answer only counts while the player still holds it.
struct Subject {
  qint64 type = 0;
  qint64 id = 0;
  // typeid(void) stands for no record; a record of another class under the same type and id counts
  // as a different item.
  std::type_index recordClass = typeid(void);

  static Subject of(const ZQAudioPlayManager& manager) {
    const auto entity = manager.apm_entity();
    return {manager.apm_entityType(), manager.apm_entityId(), entity ? std::type_index(typeid(*entity)) : typeid(void)};
  }
  bool stillHeldBy(const ZQAudioPlayManager& manager) const {
    const Subject now = of(manager);
    // Two empty subjects would compare equal, so the last test makes a player without a record
    // fail even when type and id match.
    return now.type == type && now.id == id && now.recordClass == recordClass && recordClass != typeid(void);
  }
};

}  // namespace

std::shared_ptr<ZQBookDetail> ZQPlayMainVM::getCurrentBookDetailForBookId(qint64 bookId) {
  return ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(bookId);
}

std::shared_ptr<ZQProgramme> ZQPlayMainVM::getCurrentProgrammeDetailForProgrammeId(qint64 programmeId) {
  return ZQDBManager::shareDBManager().queryProgrammeDetailWithId(programmeId);
}

bool ZQPlayMainVM::isLiked() const {
  const ZQAudioPlayManager& manager = screensPlayManager();
  switch (manager.apm_entityType()) {
    case ZQPlayerEntityProgramme:
      return ZQDBManager::shareDBManager().queryProgrammeIsMarked(manager.apm_entityId());
    case ZQPlayerEntityBook:
      return ZQDBManager::shareDBManager().checkBookIsCollection(manager.apm_entityId());
    default:
      return false;
  }
}

bool ZQPlayMainVM::checkEntityAudioSourceIsForbiddenDownload() const {
  const ZQAudioPlayManager& manager = screensPlayManager();
  if (manager.apm_entityType() != ZQPlayerEntityBook) return false;
  const auto detail = getCurrentBookDetailForBookId(manager.apm_entityId());
  // A book with no stored detail yields false, just like one whose cantDown is 0.
  return detail && detail->cantDown != 0;
}

void ZQPlayMainVM::updateBookOrProgrammeDetailIfNeedsSuccess(Success success, Failure failure) {
  ZQAudioPlayManager& manager = screensPlayManager();
  if (manager.apm_state().get() == APM_StateLoadCurrPage) return;
  // The callbacks hold this copy and not the view model, so they can run after the view model is
  // gone.
  const Subject asked = Subject::of(manager);
  QPointer<ZQAudioPlayManager> player(&manager);

  // A failed refresh of the item still playing: code 20 pauses it, then the caller hears.
  auto failed = [player, asked, failure](const ZQErrorPtr& error) {
    // This test must precede the pause: a late off-shelf answer for book 7 would otherwise stop
    // book 8, which is playing by then.
    if (!player || !asked.stillHeldBy(*player)) return;
    if (error && error->errorCode() == ZQErrorCodeOffShelf) player->apm_pause();
    if (failure) failure(error);
  };

  if (asked.type == ZQPlayerEntityBook) {
    const auto stored = getCurrentBookDetailForBookId(asked.id);
    const ZQBookOriginalData loader;
    if (loader.checkBookDetailCacheIsValid(stored.get())) {
      // This runs before the method returns, so the caller must be ready for the callback inside
      // its own call.
      if (success) success(false);
      return;
    }
    loader.getBookDetailDataFromServerWithBId(
        asked.id,
        [player, asked, success](const std::shared_ptr<ZQBookDetail>& fresh) {
          if (!player || !asked.stillHeldBy(*player)) return;
          // The record is read from the player again and merged in place, so the player keeps the
          // same object. A record of another class or a null answer skips the merge.
          if (auto record = std::dynamic_pointer_cast<ZQBookDetail>(player->apm_entity()); record && fresh)
            record->combineBookDetail(*fresh);
          if (success) success(true);
        },
        failed);
  } else if (asked.type == ZQPlayerEntityProgramme) {
    const auto stored = getCurrentProgrammeDetailForProgrammeId(asked.id);
    const ZQProgrammeOriginalData loader;
    if (loader.checkProgrammeDetailCacheIsValid(stored.get())) {
      if (success) success(false);
      return;
    }
    loader.getProgrommeDetailDataFromServerWithPId(
        asked.id,
        [player, asked, success](const std::shared_ptr<ZQProgramme>& fresh) {
          if (!player || !asked.stillHeldBy(*player)) return;
          if (auto record = std::dynamic_pointer_cast<ZQProgramme>(player->apm_entity()); record && fresh)
            record->combineProgramme(*fresh);
          if (success) success(true);
        },
        failed);
  }
}

}  // namespace zq
