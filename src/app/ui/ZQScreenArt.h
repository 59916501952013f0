#pragma once
// The app shell's art of the bars (back item, titled bar button, the web page's close and
// share items) and of the feature guides' pictures, drawn at the sizes the screens lay
// out. Registering is idempotent.
namespace zq {

void registerScreenArt();

}  // namespace zq
