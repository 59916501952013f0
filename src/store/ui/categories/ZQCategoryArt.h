#pragma once
// Placeholder art of the category pages ("category_default", "subclassification_hot_icon",
// the radio header's "hot_anchor_list_top_bg", "mine_download" and "radio_default"),
// plus the segment bar's arrows the group rows use. Registering is idempotent.
namespace zq {
void registerCategoryArt();
}  // namespace zq
