#pragma once
// A head for the time option of the sleep-mode screen: a white strip with the title, the
// time left in large green figures followed by "后停止播放", and a switch whose changes go
// to the block given at creation.
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQSwitch;

class ZQTimeSleepHeadView : public ui::View {
 public:
  using SwitchBlock = std::function<void(bool on)>;
  ZQTimeSleepHeadView(const QRectF& frame, SwitchBlock block, QObject* parent = nullptr);

  ui::Label* timeLabel() const { return m_timeLabel; }
  ZQSwitch* timeSleepSwitch() const { return m_timeSleepSwitch; }

 private:
  ui::Label* m_timeLabel = nullptr;
  ZQSwitch* m_timeSleepSwitch = nullptr;
};

}  // namespace zq
