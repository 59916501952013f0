#pragma once
// The account screen's way to the messages: a "我的消息" button that shows the sum of the
// unread counts when there is any (following the message centre's notifications) and
// opens My messages, and a "消息设置" button that opens the message settings. Both ask a
// visitor to log in first.
#include "platform/ui/View.h"

namespace zq {

namespace ui {
class Button;
class ViewController;
}  // namespace ui

class ZQMessageEntryView : public ui::View {
 public:
  static constexpr double kHeight = 96;
  // `screen` pushes what the buttons open.
  ZQMessageEntryView(ui::ViewController* screen, const QRectF& frame, QObject* parent = nullptr);

  ui::Button* messagesButton() const { return m_messages; }
  ui::Button* settingsButton() const { return m_settings; }
  // Titles the messages button from the counts; for a logged-in user first re-checks them.
  void refresh();

 private:
  void openMessages();
  void openSettings();
  ui::ViewController* m_screen = nullptr;
  ui::Button* m_messages = nullptr;
  ui::Button* m_settings = nullptr;
};

}  // namespace zq
