#pragma once
// The pictures of the comment screens: the faces of the comment actions bar, dark
// bubbles whose pointer hangs below or rises above the buttons, each with a pressed
// variant. Drawn in the "comment" table after the shared ones. Registering is idempotent.
namespace zq {
void registerCommentArt();
}
