#pragma once
// Continuing a recent listen, as the mine tab and the recent-listens list do it: a
// downloaded chapter opens at once; otherwise, with a network, the online check runs (it
// pauses the player) and the detail opens when it allows or when the chapter must first be
// bought (codes 2 and 3). The detail is the book's, on its chapter list with the list type
// and the chapter, or the programme's, on its audio list with the audio to start unless
// the programme is already playing.
#include <memory>

namespace zq::ui {
class NavigationController;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQPlayHistory;

struct ZQContinueListening {
  // Opens the detail of `history` on `nav` (`isLocalSection`: its chapter is downloaded).
  // A marked book posts the update-state notice with its id.
  static void playWithHistory(ui::NavigationController* nav, const std::shared_ptr<ZQPlayHistory>& history,
                              bool isLocalSection);
  // Whether the play manager holds that book or programme and is playing or loading it.
  static bool isPlayingSameEntityWithHistory(const ZQPlayHistory& history);
  // The whole decision. `host` runs the online check and the free-data tip; the detail is
  // pushed on `nav`. With `openPlayingAtOnce` an item already playing opens without the
  // check (the mine tab).
  static void continueWithHistory(ui::ViewController* host, ui::NavigationController* nav,
                                  const std::shared_ptr<ZQPlayHistory>& history, bool openPlayingAtOnce);
};

}  // namespace zq
