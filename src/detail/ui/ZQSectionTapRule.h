#pragma once
// What a tap on a chapter of the chapter list leads to, decided from the listener, the
// chapter and the player alone, so that the screen only carries the answer out.
#include <QtGlobal>

namespace zq {

struct ZQSectionTapInput {
  bool haveVIP = false;         // the active user is a member (fee type 3)
  bool playingThis = false;     // the player plays, or is about to play, this chapter
  qint64 hasBuy = 0;
  qint64 downloadStatus = 0;    // a ZQDownloadState
  qint64 payType = 0;           // 0 free
  qint64 strategy = 0;          // bit 0 buy, 1 members listen free, 2 members' trial, 3 members-only chapter
  qint64 bookCantDown = 0;      // the book's downloads are barred
};

struct ZQSectionTapAction {
  enum class Kind {
    TogglePlayPause,        // the playing chapter pauses or plays on
    Play,                   // a downloaded chapter plays at once
    PlayAfterNetworkCheck,  // play once the mobile-data question allows it
    PurchaseSheet,          // the chapter purchase sheet for the row
    BecomeVipPrompt,        // the become-VIP prompt for the row
    QuickVipSheet,          // the quick membership sheet
  };
  Kind kind = Kind::PlayAfterNetworkCheck;
  bool downloadWording = false;  // BecomeVipPrompt: members listen free, downloads are bought
  qint64 payType = 0;            // QuickVipSheet: the pay situation
  qint64 productIndex = 0;       // QuickVipSheet: the preselected package

  bool operator==(const ZQSectionTapAction&) const = default;
};

ZQSectionTapAction sectionTapAction(const ZQSectionTapInput& in);

}  // namespace zq
