#pragma once
// The sign-in button of the account tab's header: a pill that reads "签到" (orange), or
// "已签到" (grey) once the tab has set it to signed, and that bounces to draw attention
// while unsigned.
#include "platform/ui/Button.h"

namespace zq {

class ZQSignButton : public ui::Button {
 public:
  explicit ZQSignButton(QObject* parent = nullptr);

  qint64 signState() const { return m_signState; }
  // 1 signed in today; any other value not yet.
  void setSignState(qint64 state);
  // The attention bounce; nothing unless the state is 0.
  void doAnimation();

  void layoutSubviews() override;

 private:
  qint64 m_signState = 0;
};

}  // namespace zq
