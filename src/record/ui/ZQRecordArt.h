#pragma once
// The pictures of the recording screens (the record and play buttons, the turning rings,
// the level meter's microphone, the side buttons), drawn in the "record" table.
// Registering is idempotent.
namespace zq {
void registerRecordArt();
}
