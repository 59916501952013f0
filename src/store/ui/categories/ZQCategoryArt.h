#pragma once
// Placeholder art of the category pages ("category_default", "subclassification_hot_icon"),
// plus the segment bar's arrows the group rows use. Registering is idempotent.
namespace zq {
void registerCategoryArt();
}  // namespace zq
