#pragma once
// The pictures of the category pages (a category's picture while it loads, the
// recommend segment's mark, the radio header's picture and tiles), drawn in the
// "categories" table after the shared ones and the segment bar's arrows the group rows
// use. Registering is idempotent.
namespace zq {
void registerCategoryArt();
}  // namespace zq
