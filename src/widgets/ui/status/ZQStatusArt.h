#pragma once
// The pictures the status views and refresh controls name ("refresh_pulldown",
// "loading_%d", "loading%02d", "lgloading_%02d", "nothing_hint"), drawn at the sizes the
// views are laid out for and registered with the image store once per process. The
// frames of one animation move a step each, so a running animation shows.
#include "platform/ui/Image.h"
#include <QList>
#include <QString>

namespace zq {

void registerStatusArt();
// The named frames "format" with the numbers first…last, decoded once through the store.
QList<ui::Image> statusFrames(const QString& format, int first, int last, int fieldWidth = 0);

}  // namespace zq
