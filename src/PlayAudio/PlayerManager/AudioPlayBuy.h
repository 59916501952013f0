#pragma once
// The play permission check as the play manager and the player screens call it. Its
// operations are class operations of ZQAudioPlayBuyer; this header names the refusal
// codes and texts they share.
#include <QString>

namespace zq {

// Play error codes of a refusal.
inline constexpr int kAudioPlayBuyRefusedNotBought = 2;
inline constexpr int kAudioPlayBuyRefusedMembersOnly = 3;

// Texts of a refusal.
inline QString audioPlayBuyNotBoughtText() { return QStringLiteral("章节未购买"); }
inline QString audioPlayBuyMembersOnlyText() { return QStringLiteral("成为会员才能抢先听"); }

}  // namespace zq
