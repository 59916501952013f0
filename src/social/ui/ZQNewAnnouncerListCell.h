#pragma once
// The announcer row of the catalogue and result lists; type 3 is its search layout (the
// compact announcer row with the introduction under the name).
#include "social/ui/ZQAnnouncerListCell.h"

namespace zq {

class ZQNewAnnouncerListCell : public ZQAnnouncerListCell {
  Q_OBJECT
 public:
  using ZQAnnouncerListCell::ZQAnnouncerListCell;
};

}  // namespace zq
