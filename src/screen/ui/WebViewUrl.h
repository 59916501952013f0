#pragma once
// Marks an address as a page embedded in the app.
#include <QString>

namespace zq {

// "?dozlyref=app&embed=app" appended when the address has no "?", else
// "&dozlyref=app&embed=app" (also after a fragment: the text is only appended to).
QString converToWebViewUrl(const QString& address);

}  // namespace zq
