#pragma once
// May the current user play a chapter? Programme audios and downloaded chapters always
// may; a bought chapter always may; otherwise the chapter's pay type and release
// strategy bits decide, differently for members (VIP) and others. A refusal comes as a
// play error with code 2 (buy it) or 3 (members only). The operations are class
// operations, so the set has no abstract base of its own.
#include "PlayAudio/PlayerManager/ZQAPMError.h"

#include <memory>

namespace zq {

class AudioPlayCurrent;
class ZQBaseModel;

class ZQAudioPlayBuyer {
 public:
  ZQAudioPlayBuyer() = delete;

  // The shared play manager's current chapter (the player screens ask this).
  static bool checkPlayManagerCanPlayCurTrack();
  static bool checkPlayManagerCanPlayCurTrackErr(ZQAPMErrorPtr* error);
  // The given manager's current chapter. `error`, when given, is written only on a refusal.
  static bool checkPlayManagerCanPlayCurTrack(const AudioPlayCurrent& manager);
  static bool checkPlayManagerCanPlayCurTrackErr(const AudioPlayCurrent& manager, ZQAPMErrorPtr* error);

  // A given chapter (ZQSection); anything else, or none, is allowed.
  static bool checkPlayManagerCanPlayWithSection(const std::shared_ptr<const ZQBaseModel>& section);
  static bool checkPlayManagerCanPlayWithSection(const std::shared_ptr<const ZQBaseModel>& section,
                                                 ZQAPMErrorPtr* error);
};

}  // namespace zq
