#pragma once
// What one link view shows: an icon over a title, and the help page it opens.
#include <QColor>
#include <QString>
#include <optional>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQWebLinkViewModel : public ZQBaseModel {
 public:
  QString imageName;
  QString title;
  std::optional<QColor> titleColor;  // grey (102, 102, 102) when absent
  double contentSpace = 0;           // gap between the icon's bottom and the title's top
  QString webAddress;
  bool userInteractionEnabled = false;
};

}  // namespace zq
