#pragma once
// The pictures the dialogs name (the item picker's check boxes, the free-data alert's
// card and close button; the shared ones come from the common art), drawn at the sizes
// the dialogs are laid out for and registered with the image store once per process.
namespace zq {

void registerDialogArt();

}  // namespace zq
