#pragma once
// The reader's art: the loading view's frames and the pop-up menu's icons, drawn at the
// sizes the views lay out. Registering is idempotent.
namespace zq {

void registerReaderArt();

}  // namespace zq
