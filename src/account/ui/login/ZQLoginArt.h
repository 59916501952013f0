#pragma once
// The pictures the account forms name: the action button faces (login, registration,
// recovery and binding forms) and the partner-login marks, at the sizes the forms lay
// them out. The shared pictures come from the common table, registered first. Idempotent.
#include <QColor>

namespace zq {

void registerLoginArt();

namespace partner {
// The partner platforms' marks, shared by the login row and the binding screens: our
// own round marks, a tint and a glyph each.
inline const QColor kWeiboTint{232, 98, 82};
inline const QColor kQQTint{74, 150, 226};
inline const QColor kWeixinTint{68, 182, 104};
inline constexpr const char* kWeiboGlyph = "public";
inline constexpr const char* kQQGlyph = "forum";
inline constexpr const char* kWeixinGlyph = "chat";
}  // namespace partner

}  // namespace zq
