#pragma once
// The pictures the status views and refresh controls name ("refresh_pulldown",
// "loading_%d", "loading%02d", "lgloading_%02d", "nothing_hint"): placeholder art at the
// sizes the views are laid out for, registered with the image store once per process.
// Frames of one animation get neighbouring hues so that a running animation is visible.
#include "platform/ui/Image.h"
#include <QList>
#include <QString>

namespace zq {

void registerStatusArt();
// The named frames "format" with the numbers first…last, decoded once through the store.
QList<ui::Image> statusFrames(const QString& format, int first, int last, int fieldWidth = 0);

}  // namespace zq
