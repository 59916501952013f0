#pragma once
// Tabs of controllers with a system tab bar at the bottom (apps often hide it and draw
// their own). Only the selected tab's view loads; a switch sends the same four
// appearance calls as a push, unanimated. The bar's frame is (0, H − 49, W, 49) while
// the selected stack's top keeps the bottom bar, and x = −W while it hides it; each
// move is one change that observers hear with the old and new frames.
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <vector>

namespace zq::ui {

class NavigationController;

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;
  explicit TabBar(QObject* parent = nullptr);
  using FrameObserver = std::function<void(const QRectF& oldFrame, const QRectF& newFrame)>;
  // Observers of the bar's frame, while `owner` lives.
  void observeFrame(QObject* owner, FrameObserver observer);
  // Sets the frame and tells the observers (once, when it changes).
  void moveTo(const QRectF& frame);
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  std::vector<std::pair<QPointer<QObject>, FrameObserver>> m_observers;
};

class TabBarController : public ViewController {
  Q_OBJECT
 public:
  explicit TabBarController(QObject* parent = nullptr);

  void setViewControllers(const QList<ViewController*>& vcs);
  QList<ViewController*> viewControllers() const { return m_tabs; }
  int selectedIndex() const { return m_selected; }
  void setSelectedIndex(int index);
  ViewController* selectedViewController() const { return m_tabs.value(m_selected); }
  ViewController* childViewControllerForStatusBarStyle() const override { return selectedViewController(); }
  TabBar* tabBar();

  void loadView() override;
  QRectF contentRectForChild(const ViewController* child) const override;
  // A tab's navigation stack changed: the bar follows its top's hidesBottomBarWhenPushed.
  void navigationStackChanged(NavigationController* nav, bool animated);

 protected:
  QList<ViewController*> appearanceChildren() const override;
  bool sendsChildAppearanceItself() const override { return true; }

 private:
  void showSelected();
  void updateTabBarFrame(bool animated);
  QList<ViewController*> m_tabs;
  int m_selected = 0;
  TabBar* m_bar = nullptr;
};

}  // namespace zq::ui
