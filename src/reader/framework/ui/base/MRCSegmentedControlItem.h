#pragma once
// The item a child screen shows in its container's segmented control (a text, or a
// picture), kept with the screen.
#include <QVariant>

#include "platform/ui/ViewController.h"

namespace zq {

inline QVariant segmentedControlItem(ui::ViewController* vc) {
  return vc ? vc->associated().value<QVariant>("segmentedControlItem") : QVariant();
}

inline void setSegmentedControlItem(ui::ViewController* vc, const QVariant& item) {
  if (vc) vc->associated().set("segmentedControlItem", item);
}

}  // namespace zq
