#pragma once
// The pictures the banners name ("page_index_gray", "page_index_white", the three tag
// backgrounds and the large placeholder banner; the small one is common art), drawn at
// the sizes they are shown at and registered once per process. A real picture wins.
namespace zq {

void registerBannerArt();

}  // namespace zq
