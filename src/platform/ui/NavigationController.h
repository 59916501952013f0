#pragma once
// A stack of controllers under a navigation bar. A push loads the new controller's
// view if needed; the old one hears will-disappear, the new one will-appear, then the
// 0.3-s slide runs on the clock, then did-disappear and did-appear. A pop mirrors it and
// the popped controller is destroyed on a later turn. Operations issued during a slide
// wait for it; pushing a controller that is already in a stack is logged and refused.
// While the screens slide, touches reach neither (a second tap of the finger that pushed
// would land on the incoming screen where it will stand, before the user sees it there),
// but for a back control of a screen sliding in: a tap there, where it will stand, takes
// it back once the slide ends.
#include "platform/ui/ViewController.h"

#include <deque>

namespace zq::ui {

class NavigationBar;

class NavigationController : public ViewController {
  Q_OBJECT
 public:
  static constexpr double kTransitionDuration = 0.3;

  explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);

  using Completion = std::function<void()>;
  void pushViewController(ViewController* vc, bool animated, Completion completion = {});
  // The popped controller (destroyed on a later turn), or null at the root.
  ViewController* popViewController(bool animated, Completion completion = {});
  QList<ViewController*> popToViewController(ViewController* vc, bool animated);
  QList<ViewController*> popToRootViewController(bool animated);
  void setViewControllers(const QList<ViewController*>& vcs, bool animated);
  QList<ViewController*> viewControllers() const { return m_stack; }
  ViewController* topViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
  // The top controller decides, unless the controller's own bar shows in the black style:
  // the status bar stands on that bar and wears its light ink.
  ViewController* childViewControllerForStatusBarStyle() const override;
  StatusBarStyle preferredStatusBarStyle() const override;
  // The top controller, or what it presents.
  ViewController* visibleViewController() const;

  NavigationBar* navigationBar();
  // The state last asked for. A request made while the bar slides waits for the slide
  // to end, so every hide and show is carried out in order, none lost or cut short.
  bool isNavigationBarHidden() const { return m_barRequested; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  bool isNavigationBarAnimating() const { return m_barAnimating; }
  bool isTransitioning() const { return m_busy; }

  // Names `control` a back control: the button of a screen (or of the bar) that takes it
  // back, which a tap reaches while that screen is pushed and slides in.
  static void markBackControl(View* control);
  static bool isBackControl(const View* view);

  void loadView() override;
  QRectF contentRectForChild(const ViewController* child) const override;

 protected:
  QList<ViewController*> appearanceChildren() const override;
  bool sendsChildAppearanceItself() const override { return true; }

 private:
  bool showsBlackBar() const;
  void run(std::function<void()> op);
  void next();
  void doPush(ViewController* vc, bool animated, Completion completion);
  void doPopTo(int index, bool animated, Completion completion);
  void swapTop(ViewController* from, ViewController* to, bool push, bool animated, std::function<void()> after);
  void layoutBarAndTop();
  void updateBarItems();
  void tellTabBar(bool animated);
  void applyBarHidden(bool hidden, bool animated);

  QList<ViewController*> m_stack;
  NavigationBar* m_bar = nullptr;
  bool m_barHidden = false;  // as laid out now
  bool m_barRequested = false;
  bool m_barAnimating = false;
  std::deque<std::pair<bool, bool>> m_barQueue;  // (hidden, animated) waiting for a slide
  bool m_busy = false;
  std::deque<std::function<void()>> m_queue;
};

}  // namespace zq::ui
