#pragma once
// What the list screens (chapter list, programme audio list) do alike: the hint shown on the
// first play, the bottom banner (where the banner and the table go when a banner arrives
// or is hidden, and how often a failed banner is asked for again) and the bars of the edit
// mode. The screens keep their own delegate methods and call these.
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

namespace zq {

class ZQBatchDeleteConfirmV;

namespace ui {
class Button;
class View;
class ViewController;
}  // namespace ui

// The stored key that says the first-play hint has been shown.
inline constexpr const char* kListFirstPlayHintKey = "didSelectToPlay";

// Shows the first-play hint unless `checked` is set or the stored key says it was shown, then
// sets both, so that it shows once per run of the app and once across runs.
void showListFirstPlayHintOnce(bool& checked);

// The download progress a row shows for an item in download `state` (1 waiting, 2 loading)
// with `storedProgress`: the item being loaded now shows the live progress when it is ahead.
double listRowDownloadProgress(qint64 state, double storedProgress, qint64 itemId);

// Shows a banner that has just loaded at the bottom of `host` and shortens `table` (which
// starts `topInset` below the top of `host`) so it ends above the banner.
void placeReceivedListBanner(ui::View* host, ui::View* banner, ui::View* table, double topInset);

// Counts a failed banner request; true when another request should be made. After ten
// retries in a row it gives up once and starts counting again.
bool shouldRetryListBanner(qint64& failCount);

// Takes the hidden banner away (the screen's own banner is destroyed, any other one is only
// removed from its host) and lets `table` reach the bottom of `host` again.
void hideListBanner(ui::ViewController* vc, ui::View* host, ui::View* banner, ui::View* table,
                    double topInset);

// On a layout pass: puts the screen's banner (when it has a height) at the bottom of `host`
// with `bannerHeight`, and gives back the height the banner takes while it is shown (0 when
// there is none or it is hidden).
double layoutListBanner(ui::ViewController* vc, ui::View* host, double bannerHeight);

// The edit mode's bar with the cancel and delete buttons, `barHeight` high, added to `host`
// just below its bottom edge; `onTap` hears which button was pressed (true for cancel).
ZQBatchDeleteConfirmV* addListDeleteBar(ui::View* host, double barHeight, std::function<void(bool cancelled)> onTap);

// The edit mode's hidden "全选" button at the top right of `host`; a tap, owned by `owner`,
// passes the button to `onTap`.
ui::Button* addListSelectAllButton(ui::View* host, QObject* owner, std::function<void(ui::Button*)> onTap);

// Enters or leaves the edit mode's look (whichever `selectAll` is not showing): flips the
// select-all button, brings both bars to the front and slides `bar` up over the bottom of
// `vc`'s view, shortening `table` (which starts `topInset` below the top) to end above it,
// or slides it back out and lets the table reach the banner again.
void toggleListEditBars(ui::ViewController* vc, ui::Button* selectAll, ZQBatchDeleteConfirmV* bar, ui::View* table,
                        double topInset, double barHeight);

// Has `screen` hear the app become active and resign active (its
// applicationDidBecomeActive / applicationWillResignActive) for as long as it lives.
template <class Screen>
void observeListAppActivation(Screen* screen) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<Screen> self(screen);
  center.addObserver(screen, QString::fromLatin1(kApplicationDidBecomeActiveNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->applicationDidBecomeActive();
                     });
  center.addObserver(screen, QString::fromLatin1(kApplicationWillResignActiveNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->applicationWillResignActive();
                     });
}

}  // namespace zq
