#pragma once
// Work a launch can leave until its first frame is on the screen. What a user does not
// see in that frame (a desktop bus registration, a module's warm-up) is queued here and
// runs on the main thread in the first turns of the event loop after the frame was
// shown, in the order it was queued. Queued after the frame, it runs at the next turn.
#include <functional>

namespace zq::ui::FirstFrame {

// Queues `work` until the first frame has been shown. Main thread only.
void whenShown(std::function<void()> work);

// The first frame is on the screen (painted by the window, or written by a headless
// run): the queued work is handed to the event loop. Later calls do nothing.
void markShown();

bool isShown();

// Forgets the mark and drops what is queued (each test starts as a fresh launch).
void resetForTesting();

}  // namespace zq::ui::FirstFrame
