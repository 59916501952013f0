#include "PlayAudio/PlayerManager/ZQAudioPlayBuyer.h"

#include "API/ZQError.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQEntityType.h"
#include "models/ZQPayType.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"

namespace zq {

namespace {

// Release strategy bits.
constexpr qint64 kStrategyBit1 = 1;
constexpr qint64 kStrategyBit2 = 2;
constexpr qint64 kStrategyBit4 = 4;
constexpr qint64 kStrategyBit8 = 8;

QString notBoughtText() { return QStringLiteral("章节未购买"); }
QString membersOnlyText() { return QStringLiteral("成为会员才能抢先听"); }

bool activeUserIsMember() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user && user->isVipMember();
}

void refuse(const QString& text, qint64 code, ZQAPMErrorPtr* error) {
  if (!error) return;
  const auto base = ZQError::errorWithMessage(text);
  *error = std::make_shared<ZQAPMError>(ZQAPMError{base->errorMessage(), base->errorCode(), code});
}

}  // namespace

bool ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrack() { return checkPlayManagerCanPlayCurTrackErr(nullptr); }

bool ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrackErr(ZQAPMErrorPtr* error) {
  return checkPlayManagerCanPlayCurTrackErr(ZQAudioPlayManager::shareInstance(), error);
}

bool ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrack(const AudioPlayCurrent& manager) {
  return checkPlayManagerCanPlayCurTrackErr(manager, nullptr);
}

bool ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrackErr(const AudioPlayCurrent& manager, ZQAPMErrorPtr* error) {
  if (manager.currentEntityType() != ZQPlayerEntityBook) return true;
  const auto item = manager.currentPlayItem();
  if (item && item->isDownloadToLocal()) return true;
  const auto section = ZQDBManager::shareDBManager().queryBookSetionFromDatabaseWithBookId(
      manager.currentEntityId(), manager.currentSubEntityId());
  // The chapter's row may be gone (a failed purchase drops the book's rows until its pages
  // load again): the chapter as its page brought it is judged then, so that an unbought
  // chapter is not let through for want of a row.
  if (!section) return checkPlayManagerCanPlayWithSection(manager.currentSubEntityRecord(), error);
  return checkPlayManagerCanPlayWithSection(section, error);
}

bool ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(const std::shared_ptr<const ZQBaseModel>& section) {
  return checkPlayManagerCanPlayWithSection(section, nullptr);
}

bool ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(const std::shared_ptr<const ZQBaseModel>& model,
                                                          ZQAPMErrorPtr* error) {
  const auto* section = dynamic_cast<const ZQSection*>(model.get());
  // A chapter that is not in the local database cannot be judged and is let through.
  if (!section) return true;
  if (section->hasBuy != 0) return true;

  const bool paid = section->payType != ZQPayTypeFree;
  const qint64 strategy = section->strategy;
  if (activeUserIsMember()) {
    if (paid && strategy == 0) {
      refuse(notBoughtText(), ZQAPMError::NotBought, error);
      return false;
    }
    return true;
  }
  // The refusal names what the player offers for it: a chapter sold by the chapter (no
  // release strategy, or the bit of value 1 alone) is bought, one released to members
  // first (the bit of value 2 on a paid chapter, 4 or 8 on a free one) needs membership.
  if (paid && (strategy & kStrategyBit2) != 0) {
    refuse(membersOnlyText(), ZQAPMError::MembersOnly, error);
    return false;
  }
  if (paid && (strategy == 0 || (strategy & kStrategyBit1) != 0)) {
    refuse(notBoughtText(), ZQAPMError::NotBought, error);
    return false;
  }
  if (!paid && (strategy & (kStrategyBit4 | kStrategyBit8)) != 0) {
    refuse(membersOnlyText(), ZQAPMError::MembersOnly, error);
    return false;
  }
  return true;
}

}  // namespace zq
