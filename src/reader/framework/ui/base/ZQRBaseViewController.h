#pragma once
// The base of the reader's screens (and of the one reader screen without a view model):
// the platform navigation bar stays hidden and the screen draws a bar of its own at the
// top of its view, 64 points high in the reader's green with a white bold 18-point title,
// its own navigation item (`zqrNavigationItem`: title, title view and bar buttons go
// there), a -23 spacer on the left and, on the right, a -15 spacer and the now-playing
// button that opens the player. At every layout the bar comes to the front and its items
// are tinted white. A screen with no navigation controller (presented bare, or a child
// page) hides the bar, unless `forceShowZqrNavigationBar` was set before its view loaded.
#include <QPointer>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQRBaseViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  static constexpr double kZqrNavigationBarHeight = 64;

  explicit ZQRBaseViewController(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Light; }

  bool hideZqrNavigationBar() const { return m_hideZqrNavigationBar; }
  // Before the view loads it is only recorded; after, the bar hides (height 0) or shows
  // (height 64) at once.
  void setHideZqrNavigationBar(bool hide);
  bool forceShowZqrNavigationBar() const { return m_forceShowZqrNavigationBar; }
  // True shows the bar as un-hiding does; false only records the flag.
  void setForceShowZqrNavigationBar(bool force);

  // Made when the view loads (null before).
  ui::NavigationBar* zqrNavigationBar() const { return m_zqrNavigationBar; }
  void setZqrNavigationBar(ui::NavigationBar* bar) { m_zqrNavigationBar = bar; }
  ui::NavigationItem* zqrNavigationItem() const { return m_zqrNavigationItem; }
  void setZqrNavigationItem(ui::NavigationItem* item) { m_zqrNavigationItem = item; }

  QString zqrTitle() const;
  void setZqrTitle(const QString& title);
  ui::View* zqrTitleView() const;
  void setZqrTitleView(ui::View* view);

 private:
  void applyBarItemLooks();

  bool m_hideZqrNavigationBar = false;
  bool m_forceShowZqrNavigationBar = false;
  QPointer<ui::NavigationBar> m_zqrNavigationBar;
  QPointer<ui::NavigationItem> m_zqrNavigationItem;
  QString m_pendingTitle;
};

}  // namespace zq
