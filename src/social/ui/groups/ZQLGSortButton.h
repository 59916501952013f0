#pragma once
// The small bordered order toggle of a post list's header ("热门", "最新"): grey outline
// and title, both green when selected; the face is never filled.
#include "platform/ui/Button.h"

namespace zq {

class ZQLGSortButton : public ui::Button {
 public:
  explicit ZQLGSortButton(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  void setSelected(bool selected) override;
};

}  // namespace zq
