#pragma once
// The pictures the download screens name (the rows' pause and continue buttons, the
// delete button, the delete bar's icons, the range chooser's mark), drawn in the
// "download" table after the shared ones. Registering is idempotent.
namespace zq {

void registerDownloadArt();

}  // namespace zq
