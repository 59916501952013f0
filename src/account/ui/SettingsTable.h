#pragma once
// What the settings screens (the account's profile editor, its choosers and security
// screens; the play and download settings) share about their list, and what the account's
// ones share about their profile edits.
#include <QColor>
#include <QPointer>

#include <functional>

#include "account/requests/ZQAccountOperations.h"

namespace zq {

namespace ui {
class TableView;
class View;
}  // namespace ui
class ZQPersonalInfoVC;
class ZQUser;

namespace settingstable {

// A plain list filling `view` below the custom navigation bar down to `bottomInset` above its
// bottom: no separators, the given background and vertical scroll indicator. Cells, data
// source and delegate are the caller's.
ui::TableView* makeTable(ui::View* view, const QColor& background, bool showsVerticalScrollIndicator,
                         double bottomInset = 0);

// The answers to a profile edit sent from a chooser above `editor`. On success: the progress
// HUD goes, "修改成功" is shown, `apply` writes the change into the active user, which is
// saved, and the editor shows it and comes back to the top. On failure: the HUD goes and
// the server's message is shown.
ZQAccountOperations::FlagSuccess profileEditSaved(QPointer<ZQPersonalInfoVC> editor,
                                                 std::function<void(ZQUser&)> apply);
ZQAccountOperations::Failure profileEditFailed();

}  // namespace settingstable
}  // namespace zq
