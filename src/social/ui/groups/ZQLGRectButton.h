#pragma once
// The small rectangular officer button of a post row ("删除", "置顶", "推荐"): a white face
// with a dark hairline outline, filled green without an outline when selected.
#include "platform/ui/Button.h"

namespace zq {

class ZQLGRectButton : public ui::Button {
 public:
  explicit ZQLGRectButton(QObject* parent = nullptr);
  void setSelected(bool selected) override;
};

}  // namespace zq
