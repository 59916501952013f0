#pragma once
// A screen's controller: its view loads on first access (loadView, then viewDidLoad);
// it hears will/did-appear and will/did-disappear with the animated flag, forwards them
// to its children unless it opts out, holds children, and presents one controller
// full screen at a time. Global hooks run after every controller's own appearance
// calls and after the outermost viewDidLoad.
// Every path that shows a controller (window root, push, pop, tab switch, modal
// presentation and dismissal, animated or not) runs load → will-appear → layout of its
// view (viewWillLayoutSubviews, viewDidLayoutSubviews) → did-appear.
// While automaticallyAdjustsScrollViewInsets is on, the layout of the view gives its
// first scroll view (the view itself, or its first subview when that is not another
// controller's view) content and indicator insets for the part of it that a visible
// navigation bar (with the status area above it) or a visible tab bar covers, added to
// the insets the screen set itself, and moves an offset not yet scrolled into the
// content (between the old top and 0) to the new top. A bar that is opaque places the view below it, so it covers nothing.
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Responder.h"
#include "platform/ui/StatusBarStyle.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <optional>

namespace zq::ui {

class View;
class Window;
class NavigationItem;
class NavigationController;
class TabBarController;

enum class AppearanceEvent { WillAppear, DidAppear, WillDisappear, DidDisappear };

class ViewController : public Responder {
  Q_OBJECT
 public:
  explicit ViewController(QObject* parent = nullptr);
  ~ViewController() override;

  View* view();
  bool isViewLoaded() const { return m_view != nullptr; }
  // Installs `view` as the controller's view (from loadView).
  void setView(View* view);

  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
  virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
  virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
  virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
  virtual void didReceiveMemoryWarning() {}
  // Around each layout of the controller's view: before its constraints are solved and
  // its layoutSubviews runs, and after (the subviews' own layouts follow).
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}

  QString title() const { return m_title; }
  void setTitle(const QString& title);
  NavigationItem* navigationItem();

  bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
  void setHidesBottomBarWhenPushed(bool on) { m_hidesBottomBar = on; }
  bool extendedLayoutIncludesOpaqueBars() const { return m_extendedOpaque; }
  void setExtendedLayoutIncludesOpaqueBars(bool on) { m_extendedOpaque = on; }
  bool automaticallyAdjustsScrollViewInsets() const { return m_adjustInsets; }
  // Off takes back the insets it gave; either way at the next layout of the view.
  void setAutomaticallyAdjustsScrollViewInsets(bool on);

  // ---- status bar ----
  // The status bar's look while this controller fills the screen; without a preference of
  // its own, the app-wide style (StatusBar::style).
  virtual StatusBarStyle preferredStatusBarStyle() const;
  // The child whose preference counts instead of this controller's (containers: the
  // screen they show).
  virtual ViewController* childViewControllerForStatusBarStyle() const { return nullptr; }
  // The preference changed: the status bar reads it again on the next frame.
  void setNeedsStatusBarAppearanceUpdate();
  // The style over `window`: its root controller's, followed through what it presents
  // and the children it names; none when the window has no root controller.
  static std::optional<StatusBarStyle> statusBarStyleFor(const Window* window);
  // The screen in front on `window`: its root controller followed through what it
  // presents and the children it names; null without a root controller.
  static ViewController* frontViewController(const Window* window);

  // ---- relations ----
  ViewController* parentViewController() const { return m_parent; }
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;
  ViewController* presentedViewController() const { return m_presented; }
  ViewController* presentingViewController() const { return m_presenting; }
  const QList<ViewController*>& childViewControllers() const { return m_children; }
  // Sends willMoveToParent(this); the caller adds the view and calls didMoveToParent.
  void addChildViewController(ViewController* child);
  // Sends didMoveToParent(nullptr) after leaving (the caller sent willMoveToParent(nullptr)).
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* parent) { Q_UNUSED(parent); }
  virtual void didMoveToParentViewController(ViewController* parent) { Q_UNUSED(parent); }
  // Swaps two children's views in this controller's view (duration 0: at once).
  void transition(ViewController* from, ViewController* to, double duration, std::function<void()> animations,
                  std::function<void(bool)> completion);

  // Whether appearance calls reach the children by themselves (off: forward by hand).
  virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  bool isVisible() const { return m_appearance == Appearance::Appeared; }
  bool isVisibleAppearing() const;

  // ---- modal presentation ----
  // Full screen, sliding up over 0.3 s; refused (logged) when the presenter already
  // presents. The completion runs after the appearance calls.
  void presentViewController(ViewController* vc, bool animated, std::function<void()> completion = {});
  // From the presented controller (or any in its stack) it ends that presentation; from
  // the presenter it dismisses what it shows. The dismissed stack is destroyed afterwards.
  void dismissViewController(bool animated, std::function<void()> completion = {});

  // Controllers shown in a window of their own (alerts) take the presentation here.
  virtual bool presentInOwnWindow(std::function<void()> completion) {
    Q_UNUSED(completion);
    return false;
  }

  // The root controller of a window: installs its view and makes it appear.
  static void setRootViewController(Window* window, ViewController* vc);
  static ViewController* rootViewController(const Window* window);

  // ---- global hooks (in place of swizzling) ----
  using AppearanceHook = std::function<void(ViewController*, AppearanceEvent, bool animated)>;
  static void addAppearanceHook(QObject* owner, AppearanceHook hook);
  using LoadHook = std::function<void(ViewController*)>;
  static void addDidLoadHook(QObject* owner, LoadHook hook);

  PropertyBag& associated() { return m_bag; }

  Responder* nextResponder() const override;

  // The rect children's views get: below a visible opaque bar, else from 0 (containers).
  virtual QRectF contentRectForChild(const ViewController* child) const;

  // Sends one appearance call to this controller, its hooks, and (if forwarding) its
  // visible children. Containers use it on their children.
  void sendAppearance(AppearanceEvent event, bool animated);

 protected:
  // The children that are on screen with this controller (all children by default).
  virtual QList<ViewController*> appearanceChildren() const { return m_children; }
  // Whether this container sends its children's appearance calls itself as it puts their
  // views on screen (navigation and tab controllers); otherwise a child whose view joins
  // or leaves the window while this controller is shown appears or disappears with it.
  virtual bool sendsChildAppearanceItself() const { return false; }

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  friend class NavigationController;
  friend class TabBarController;
  friend class View;
  ViewController* presentationRoot();
  // Called by the view when it joined a window (`window`) or left it (null) as the top of
  // the moved views.
  void viewDidMoveToWindow(Window* window);
  // Called by the view's layout pass around its layoutSubviews.
  void viewWillLayout();
  void viewDidLayout();
  void adjustScrollViewInsets();
  // Lays out the window (or the view's own tree) now, before did-appear.
  void layoutBeforeAppearing();
  QPointer<View> m_view;
  QString m_title;
  NavigationItem* m_navItem = nullptr;
  bool m_hidesBottomBar = false, m_extendedOpaque = false, m_adjustInsets = true;
  QPointer<ViewController> m_parent;
  QList<ViewController*> m_children;
  QPointer<ViewController> m_presented, m_presenting;
  Appearance m_appearance = Appearance::Disappeared;
  bool m_manualAppearing = false;
  bool m_transitioning = false;
  // The scroll view given bar insets and how much was added to its top and bottom.
  QPointer<View> m_insetScrollView;
  double m_autoTop = 0, m_autoBottom = 0;
  PropertyBag m_bag;
};

}  // namespace zq::ui
