// The chapter list's tap rules as one table: listener, chapter and player in, the action
// out (toggle, play with or without the network question, or which prompt with what).
#include <gtest/gtest.h>

#include "detail/ui/ZQSectionTapRule.h"

namespace zq {
namespace {

using Kind = ZQSectionTapAction::Kind;

// Builds an expected action. The defaults suit actions that carry no prompt data. payType here
// belongs to the prompt and not to the chapter: a free chapter with payType 0 can expect 2 or 3.
ZQSectionTapAction act(Kind kind, bool wording = false, qint64 payType = 0, qint64 product = 0) {
  ZQSectionTapAction a;
  a.kind = kind;
  a.downloadWording = wording;
  a.payType = payType;
  a.productIndex = product;
  return a;
}

struct Case {
  const char* what;
  ZQSectionTapInput in;
  ZQSectionTapAction out;
};

// Defaults describe a chapter that is unbought, not downloaded and not playing, in a book that
// allows downloads, so a table row spells out only what matters to it.
ZQSectionTapInput input(bool vip, qint64 payType, qint64 strategy, qint64 hasBuy = 0, qint64 downloadStatus = 0,
                        bool playing = false, qint64 cantDown = 0) {
  ZQSectionTapInput in;
  in.haveVIP = vip;
  in.payType = payType;
  in.strategy = strategy;
  in.hasBuy = hasBuy;
  in.downloadStatus = downloadStatus;
  in.playingThis = playing;
  in.bookCantDown = cantDown;
  return in;
}

// The rows fix the order of the rules. Playing wins over everything, then a finished download
// (state 4) plays at once, then a purchase leads to the network check. After that a member is
// stopped only by a paid chapter with strategy 0.
TEST(SectionTapRuleTest, EveryListenerChapterAndPlayerStateEndsInOneAction) {
  // For a non-member the strategy bits read differently by price. Free: bit 2 beats bit 3, and
  // bits 0 and 1 do nothing, so 12 gives the sheet with 2 and 3 plays. Paid: bit 1 comes first and
  // prompts, then bit 0 or strategy 0 opens the purchase sheet, and bits 2 and 3 alone let it
  // play. Thus 5 (bits 0 and 2) buys, while -1, with all bits set, prompts.
  const Case cases[] = {
      {"playing paid chapter toggles", input(false, 2, 0, 0, 0, true), act(Kind::TogglePlayPause)},
      {"playing downloaded chapter toggles", input(true, 0, 0, 0, 4, true), act(Kind::TogglePlayPause)},
      {"bought paid chapter asks the network", input(false, 2, 0, 1), act(Kind::PlayAfterNetworkCheck)},
      {"downloaded unbought paid chapter plays at once", input(false, 2, 0, 0, 4), act(Kind::Play)},
      {"downloaded members-only chapter plays at once", input(false, 2, 2, 0, 4), act(Kind::Play)},
      {"still downloading is not downloaded", input(false, 2, 0, 0, 2), act(Kind::PurchaseSheet)},
      {"member, free", input(true, 0, 0), act(Kind::PlayAfterNetworkCheck)},
      {"member, free trial chapter", input(true, 0, 4), act(Kind::PlayAfterNetworkCheck)},
      {"member, paid strategy 0", input(true, 2, 0), act(Kind::PurchaseSheet)},
      {"member, paid strategy 1", input(true, 2, 1), act(Kind::PlayAfterNetworkCheck)},
      {"member, paid strategy 2", input(true, 2, 2), act(Kind::PlayAfterNetworkCheck)},
      {"member, paid strategy 8", input(true, 1, 8), act(Kind::PlayAfterNetworkCheck)},
      {"free, strategy 0", input(false, 0, 0), act(Kind::PlayAfterNetworkCheck)},
      {"free, strategy 4", input(false, 0, 4), act(Kind::QuickVipSheet, false, 2, 2)},
      {"free, strategy 8", input(false, 0, 8), act(Kind::QuickVipSheet, false, 3, 2)},
      {"free, strategy 12: the trial wins", input(false, 0, 12), act(Kind::QuickVipSheet, false, 2, 2)},
      {"free, strategy 3", input(false, 0, 3), act(Kind::PlayAfterNetworkCheck)},
      {"free, strategy 15", input(false, 0, 15), act(Kind::QuickVipSheet, false, 2, 2)},
      {"paid, strategy 0", input(false, 2, 0), act(Kind::PurchaseSheet)},
      {"paid, strategy 1", input(false, 2, 1), act(Kind::PurchaseSheet)},
      {"paid, strategy 2, downloadable", input(false, 2, 2), act(Kind::BecomeVipPrompt, true)},
      {"paid, strategy 3: prompt, not sheet", input(false, 2, 3), act(Kind::BecomeVipPrompt, true)},
      {"paid, strategy 2, downloads barred", input(false, 2, 2, 0, 0, false, 1), act(Kind::BecomeVipPrompt, false)},
      {"paid, strategy 5: buy bit", input(false, 2, 5), act(Kind::PurchaseSheet)},
      {"paid, strategy 4 only: plays as the player allows", input(false, 2, 4), act(Kind::PlayAfterNetworkCheck)},
      {"paid, strategy 8 only", input(false, 1, 8), act(Kind::PlayAfterNetworkCheck)},
      {"paid, strategy 12 only", input(false, 2, 12), act(Kind::PlayAfterNetworkCheck)},
      {"paid, negative strategy has every bit", input(false, 2, -1), act(Kind::BecomeVipPrompt, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four fields are compared for each row, so an action without a prompt must also leave the
    // wording, payType and product at their defaults.
    const ZQSectionTapAction got = sectionTapAction(c.in);
    // Cast to int so that a mismatch prints as plain numbers.
    EXPECT_EQ(int(got.kind), int(c.out.kind));
    EXPECT_EQ(got.downloadWording, c.out.downloadWording);
    EXPECT_EQ(got.payType, c.out.payType);
    EXPECT_EQ(got.productIndex, c.out.productIndex);
  }
}

}  // namespace
}  // namespace zq
