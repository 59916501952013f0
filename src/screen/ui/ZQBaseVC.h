#pragma once
// The base of most screens: the page background, content under the bars, light status
// text, the bottom bar hidden when pushed, the now-playing button kept in step with the player, exclusive
// touch for every control, the app's own bar in front, and remote-control delivery
// (lock screen, headset) while the screen is visible.
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/ZQScreenHooks.h"

namespace zq {

// Whether another screen shows the same item (the detail screens answer it).
class ZQViewControllerEqualbeProtocol {
 public:
  virtual ~ZQViewControllerEqualbeProtocol() = default;
  virtual bool isSameVC(ui::ViewController* other) const = 0;
};

class ZQBaseVC : public ui::ViewController, public ZQAdaptsIOSSeven {
  Q_OBJECT
 public:
  explicit ZQBaseVC(QObject* parent = nullptr);

  // Whether the navigation controller's own bar shows while this screen is on top.
  bool showNavigaitionBar() const { return m_showNavigationBar; }
  void setShowNavigaitionBar(bool show) { m_showNavigationBar = show; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool canBecomeFirstResponder() const override { return true; }
  // Light status text: the app's bars are green and its dark screens dark.
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Light; }

  // From system 7.0 on, the content runs under the bars on all four edges.
  void adpatIOS_Seven() override;

  // Gives every control below `view` exclusive touch (see the free function).
  static void setExclusiveTouchForButtons(ui::View* view);

 private:
  bool m_showNavigationBar = false;
};

}  // namespace zq
