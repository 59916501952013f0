#pragma once
// The screen bases' art: the bars' items (back item, titled bar button, the web page's
// close and share items, the now-playing, download and search items), the feature guides'
// pictures and the launch covers (under the first-run guide and the open advert), drawn
// at the sizes the screens lay out. Registering is idempotent.
namespace zq {

void registerScreenArt();

}  // namespace zq
