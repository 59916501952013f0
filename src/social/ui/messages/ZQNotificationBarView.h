#pragma once
// The in-app bar that announces new letters and system notices: a dark strip with white
// text that slides down over the top of the screen (the key window rises to the alert
// level meanwhile), rests 4 s and slides away. A tap opens My messages on the letters or
// the notices page. At most one bar is in the key window: a new one removes the old at once.
#include <QPointer>
#include <QRectF>

#include "platform/ui/View.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace ui {
class Label;
class GestureRecognizer;
}  // namespace ui

class ZQNotificationBarView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kBarHeight = 64;
  static constexpr double kShowSeconds = 0.5;
  static constexpr double kRestSeconds = 4;
  static constexpr double kHideSeconds = 0.4;
  static constexpr QColor nameColor() { return style::social::kNotificationName; }

  explicit ZQNotificationBarView(const QRectF& frame, QObject* parent = nullptr);

  ui::Label* textLable() const { return m_textLable; }
  void showWithMassage(const QString& text);
  // The name (coloured) followed by the letter text.
  void showWithLetter(const QString& letter, const QString& name);
  void dismiss();
  void tapNotiBar(ui::GestureRecognizer* recognizer);

  // The frame every bar is made with: just above the screen, the screen's width.
  static QRectF barFrame();
  // Makes the message centre show its bars with this class.
  static void installPresenter();

 private:
  void show();
  ui::Label* m_textLable = nullptr;
  bool m_replaced = false;  // a newer bar took its place
};

}  // namespace zq
