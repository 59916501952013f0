#pragma once
// The reading screen's art (table "reading"): the tool bar's items in day and night, the
// style panel's skin swatches, the error page's mark. Registering is idempotent.
namespace zq {

void registerReadingArt();

}  // namespace zq
