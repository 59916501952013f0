#pragma once
// One option panel of the sleep-mode screen: a title, ten option buttons in two rows of
// five (times for the time panel, track counts for the track panel) and an on/off switch.
// It shows which option is chosen and reports taps and switch changes to its delegate.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQSleepModeChooseView;
class ZQSwitch;

class ZQSleepModeChooseViewDelegate {
 public:
  virtual ~ZQSleepModeChooseViewDelegate() = default;
  virtual void sleepModeView(ZQSleepModeChooseView* view, int selectedIndex) {
    Q_UNUSED(view);
    Q_UNUSED(selectedIndex);
  }
  // The listener turned the panel's switch.
  virtual void sleepModeViewSwitchOnorOff(ZQSleepModeChooseView* view, bool on) {
    Q_UNUSED(view);
    Q_UNUSED(on);
  }
};

class ZQSleepModeChooseView : public ui::View {
 public:
  static constexpr int kTimeType = 1;
  static constexpr int kSectionType = 2;
  static constexpr int kOptionCount = 10;
  static constexpr int kButtonTagBase = 548;

  // Type 1 is the time panel; any other type the track panel.
  ZQSleepModeChooseView(const QRectF& frame, int type, QObject* parent = nullptr);

  // The options' titles and values (seconds for time, tracks for the track panel).
  static QString optionTitle(int type, int index);
  static int timeOptionMinutes(int index);

  // Clears every button, then marks `index` (when it is an option) and, with `withSwitch`,
  // turns the switch on without its handler.
  void selectedButtonAtIndex(int index, bool withSwitch);
  // Every button plain; with `withSwitch`, the switch off without its handler.
  void cleanSelectedStatewithSwitch(bool withSwitch);

  int sleepViewType() const { return m_sleepViewType; }
  const QList<ui::Button*>& buttons() const { return m_buttons; }
  ZQSwitch* sleepSettingSwitch() const { return m_sleepSettingSwitch; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  // The option shown as chosen, -1 for none.
  int selectedIndex() const;

  ZQSleepModeChooseViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQSleepModeChooseViewDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

 private:
  void plainLook(ui::Button* button);
  int m_sleepViewType = 0;
  ui::Label* m_titleLabel = nullptr;
  QList<ui::Button*> m_buttons;
  ZQSwitch* m_sleepSettingSwitch = nullptr;
  ui::WeakDelegate<ZQSleepModeChooseViewDelegate> m_delegate;
};

}  // namespace zq
