#pragma once
// The pictures of the announcer screens (the chooser's enter button), drawn in the
// "announcer" table after the shared social ones. Registering is idempotent.
namespace zq {
void registerAnnouncerScreensArt();
}
