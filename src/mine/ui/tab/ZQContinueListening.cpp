/*
 * Resumes listening from a play history record by opening the detail screen of its book or
 * programme. continueWithHistory decides whether that may happen: a local recording opens
 * directly, anything else needs a network and, unless the same entity is already in the player,
 * the online listening check. playWithHistory then turns the record into model objects and pushes
 * the matching screen.
 */
#include "mine/ui/tab/ZQContinueListening.h"

#include <QPointer>
#include <QVariantMap>

#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CheckNetwork.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kContinueFirstItemKey = QStringLiteral("UserInfoFirstItemKey");
}  // namespace

// Both id and type have to match, and the player must also report isAboutPlay(); with no current
// item the answer is false.
bool ZQContinueListening::isPlayingSameEntityWithHistory(const ZQPlayHistory& history) {
  auto& player = ZQAudioPlayManager::shareInstance();
  const auto item = player.apm_curPlayItem();
  return item && item->albumId() == history.entityId && item->entityType == history.entityType &&
         player.isAboutPlay();
}

void ZQContinueListening::playWithHistory(ui::NavigationController* nav, const std::shared_ptr<ZQPlayHistory>& history,
                                          bool isLocalSection) {
  if (!history || !nav) return;
  const bool offline = ZQNetManager::getNetworkStatus() == 0;
  // The list type is 1 only when both conditions hold. A local recording opened while online still
  // uses the enterType stored in the history.
  const qint64 listType = offline && isLocalSection ? 1 : history->enterType;
  if (history->entityType == ZQPlayerEntityBook) {
    std::shared_ptr<ZQBookDetail> detail;
    std::shared_ptr<ZQSection> section;
    // The callback writes to locals by reference and they are read right after the call, so it has
    // to run before the call returns. An entity of another type casts to null and nothing opens; a
    // null section is passed on to the screen.
    ZQUserManager::shareUserManager().transformWithPlayHistory(
        history.get(), [&](std::shared_ptr<ZQBaseModel> entity, std::shared_ptr<ZQBaseModel> item) {
          detail = std::dynamic_pointer_cast<ZQBookDetail>(entity);
          section = std::dynamic_pointer_cast<ZQSection>(item);
        });
    if (!detail) return;
    auto* screen = new ZQBBookDetailVC(detail, listType, section);
    if (history->updateState != 0) {
      NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr,
                                               QVariantMap{{kContinueFirstItemKey, detail->bId}});
    }
    screen->setViewIndex(1);
    nav->pushViewController(screen, true);
    return;
  }
  if (history->entityType == ZQPlayerEntityProgramme) {
    std::shared_ptr<ZQProgramme> programme;
    std::shared_ptr<ZQProgrammeAudio> audio;
    ZQUserManager::shareUserManager().transformWithPlayHistory(
        history.get(), [&](std::shared_ptr<ZQBaseModel> entity, std::shared_ptr<ZQBaseModel> item) {
          programme = std::dynamic_pointer_cast<ZQProgramme>(entity);
          audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(item);
        });
    if (!programme) return;
    auto* screen = new ZQLProgrammeDetailVC(programme);
    screen->setViewIndex(1);
    screen->setContentActuallyListType(listType);
    auto& player = ZQAudioPlayManager::shareInstance();
    // When the player already holds this programme, the screen gets no audio to start, so the
    // current playback is not begun again.
    if (!(player.isPlaySameAlbum(programme) && player.isAboutPlay())) screen->setAutoPlayingAudio(audio);
    nav->pushViewController(screen, true);
  }
}

void ZQContinueListening::continueWithHistory(ui::ViewController* host, ui::NavigationController* nav,
                                              const std::shared_ptr<ZQPlayHistory>& history, bool openPlayingAtOnce) {
  if (!history) return;
  // Asked before the network test, so that a local recording can be resumed offline.
  if (ZQUserManager::shareUserManager().checkPlayAudioIsFromLocal(history->entityId, history->entityType,
                                                                  history->audioId)) {
    playWithHistory(nav, history, true);
    return;
  }
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  // The entity is already in the player, so its screen opens without the online listening check.
  if (openPlayingAtOnce && isPlayingSameEntityWithHistory(*history)) {
    playWithHistory(nav, history, false);
    return;
  }
  // Looked up for books only; for a programme the check below receives a null chapter.
  std::shared_ptr<ZQSection> chapter;
  if (history->entityType == ZQPlayerEntityBook) {
    chapter = ZQDBManager::shareDBManager().queryBookSetionFromDatabaseWithBookId(history->entityId, history->audioId);
  }
  QPointer<ui::ViewController> screen(host);
  QPointer<ui::NavigationController> stack(nav);
  // The answer may come after the host or its navigation stack is gone, hence the guarded
  // pointers, each tested on its own. The history is held by shared pointer and stays valid until
  // then.
  checkAudioIsAllowOnlineListening(host, chapter, [screen, stack, history](bool allowed, qint64 code) {
    // Codes 2 and 3 continue even when allowed is false; any other refusal ends here without
    // opening a screen.
    if (!(allowed || code == 2 || code == 3)) return;
    if (stack) playWithHistory(stack, history, false);
    if (screen) checkShowFreeFlowTips(screen);
  });
}

}  // namespace zq
