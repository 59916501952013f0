#pragma once
// The pictures the download screens name: placeholder art at the sizes they are laid out
// for, registered with the image store once per process. A real picture of the same name
// wins.
namespace zq {

void registerDownloadArt();

}  // namespace zq
