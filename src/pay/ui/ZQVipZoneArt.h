#pragma once
// The art of the membership screens: the privilege icons ("vip_right_1" … "vip_right_8"
// on light rows, their "_dark" forms on the quick purchase sheet), the package rows'
// "开通"/"续费" button faces, the invite row's gift, and the members-only guide. The
// money screens' art and the shared pictures come first. Idempotent.
namespace zq {
void registerVipZoneArt();
}  // namespace zq
