/*
 * Derives what the player screen shows from the shared play manager, asking it afresh on each
 * call, so an answer holds for the moment of the call. The one value kept between calls is the
 * related book's id, which isRelatived() writes and refId() hands out, so the first has to return
 * true before the second is read.
 */
#include "player/ui/ZQPlaySoloVM.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "screen/ui/ZQNavigationBarItem.h"

namespace zq {

namespace {
constexpr quint64 kPlaySoloVMLoadingState = 6;
}  // namespace

ZQAudioPlayManager& ZQPlaySoloVM::manager() const { return screensPlayManager(); }

QString ZQPlaySoloVM::title() const {
  const auto album = manager().apm_curPlayAlbum();
  const QString name = album ? album->albumName() : QString();
  return name.isEmpty() ? QStringLiteral("未知内容") : name;
}

QString ZQPlaySoloVM::subTitle() const {
  const auto item = manager().apm_curPlayItem();
  const QString name = item ? item->audioTitle() : QString();
  return name.isEmpty() ? QStringLiteral("") : name;
}

// A held record alone is not enough: its id must equal the one the manager names, so a record left
// from another entity counts as unavailable. The cast also yields null, and so false, when the
// record's class does not fit the entity type.
bool ZQPlaySoloVM::detailDataAvailable() const {
  const ZQAudioPlayManager& m = manager();
  const auto entity = m.apm_entity();
  if (!entity || m.apm_state().get() == kPlaySoloVMLoadingState) return false;
  if (m.apm_entityType() == ZQPlayerEntityBook) {
    const auto book = std::dynamic_pointer_cast<ZQBookDetail>(entity);
    return book && book->bId == m.apm_entityId();
  }
  if (m.apm_entityType() == ZQPlayerEntityProgramme) {
    const auto programme = std::dynamic_pointer_cast<ZQProgramme>(entity);
    return programme && programme->pId == m.apm_entityId();
  }
  return false;
}

bool ZQPlaySoloVM::isRelatived() {
  const ZQAudioPlayManager& m = manager();
  if (m.apm_entityType() != ZQPlayerEntityBook) return false;
  const auto record = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(m.apm_entityId());
  // On this path m_refId keeps the value of an earlier successful call.
  if (!record || record->refId < 1) return false;
  m_refId = record->refId;
  return true;
}

}  // namespace zq
