#pragma once
// The pictures the dialogs name ("wifi_home", the reward card's background and close
// button, the check boxes, the free-data alert's artwork): placeholder art at the sizes
// the dialogs are laid out for, registered with the image store once per process.
namespace zq {

void registerDialogArt();

}  // namespace zq
