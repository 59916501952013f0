#pragma once
// One entry of the share menu: what runs on which adapter, its picture and label, and
// the content it shares.
#include <QPointer>
#include <QString>

#include "platform/ui/Image.h"
#include "social/ZQShareAdapter.h"

namespace zq {

class ZQShareMenuItemModel {
 public:
  ZQShareFeature::Action action;
  QPointer<ZQShareAdapter> target;
  ui::Image icon;
  QString title;
  ZQShareContent content;
};

}  // namespace zq
