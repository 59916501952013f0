#pragma once
// Placeholder art of the VIP zone, its book lists and the agreement line: the banner
// default "banner_bg_720x238", the invite row's "icon_members_only_gift" and "into", the
// no-network tip's "wifi_home", the check box "autobuy-selected-day"/"autobuy-normal-day",
// and the row marks "serialize", "finish" and "loading_cover" where nobody drew them yet.
// Registering is idempotent.
namespace zq {
void registerVipZoneArt();
}  // namespace zq
