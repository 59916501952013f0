#pragma once
// The pictures the banners name ("page_index_gray", "page_index_white", the three tag
// backgrounds and the two placeholder banners): placeholder art at the sizes they are
// shown at, registered with the image store once per process. A real picture wins.
namespace zq {

void registerBannerArt();

}  // namespace zq
