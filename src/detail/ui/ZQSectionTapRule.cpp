#include "detail/ui/ZQSectionTapRule.h"

#include "models/ZQDownloadState.h"
#include "models/ZQPayType.h"

namespace zq {

namespace {
constexpr qint64 kBuyBit = 1;
constexpr qint64 kVipFreeBit = 2;
constexpr qint64 kVipTrialBit = 4;
constexpr qint64 kVipChapterBit = 8;

ZQSectionTapAction make(ZQSectionTapAction::Kind kind) {
  ZQSectionTapAction a;
  a.kind = kind;
  return a;
}

ZQSectionTapAction quickSheet(qint64 payType, qint64 productIndex) {
  ZQSectionTapAction a = make(ZQSectionTapAction::Kind::QuickVipSheet);
  a.payType = payType;
  a.productIndex = productIndex;
  return a;
}

ZQSectionTapAction play(const ZQSectionTapInput& in) {
  return make(in.downloadStatus == ZQDownloadStateFinished ? ZQSectionTapAction::Kind::Play
                                               : ZQSectionTapAction::Kind::PlayAfterNetworkCheck);
}
}  // namespace

ZQSectionTapAction sectionTapAction(const ZQSectionTapInput& in) {
  using Kind = ZQSectionTapAction::Kind;
  if (in.playingThis) return make(Kind::TogglePlayPause);
  if (in.hasBuy != 0 || in.downloadStatus == ZQDownloadStateFinished) return play(in);

  const bool free = in.payType == ZQPayTypeFree;
  if (in.haveVIP) {
    if (free || in.strategy != 0) return play(in);
    return make(Kind::PurchaseSheet);
  }
  if (free) {
    // A members' trial wins over a members-only chapter when both are set.
    if (in.strategy & kVipTrialBit) return quickSheet(2, 2);
    if (in.strategy & kVipChapterBit) return quickSheet(3, 2);
    return play(in);
  }
  if (in.strategy & kVipFreeBit) {
    ZQSectionTapAction a = make(Kind::BecomeVipPrompt);
    a.downloadWording = in.bookCantDown == 0;
    return a;
  }
  if ((in.strategy & kBuyBit) || in.strategy == 0) return make(Kind::PurchaseSheet);
  // Only the trial or members-only bits: the player's own purchase check lets such a
  // chapter play, so the list plays it too.
  return play(in);
}

}  // namespace zq
