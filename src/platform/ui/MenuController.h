#pragma once
// The shared edit menu: a row of commands in a dark bubble whose arrow points at a
// target rect. It offers the standard copy-like commands (cut, copy, paste) followed by
// the app's own items; each shows only when a responder from the key window's first
// responder up the chain can perform its action. A tapped item hides the menu, then
// sends its action to that responder. A touch anywhere else hides the menu.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

namespace zq::ui {

class View;
class Window;
class Responder;

inline constexpr const char* kMenuControllerWillShowMenuNotification = "UIMenuControllerWillShowMenuNotification";
inline constexpr const char* kMenuControllerDidShowMenuNotification = "UIMenuControllerDidShowMenuNotification";
inline constexpr const char* kMenuControllerWillHideMenuNotification = "UIMenuControllerWillHideMenuNotification";
inline constexpr const char* kMenuControllerDidHideMenuNotification = "UIMenuControllerDidHideMenuNotification";

// The standard commands' actions.
inline constexpr const char* kActionCut = "cut:";
inline constexpr const char* kActionCopy = "copy:";
inline constexpr const char* kActionPaste = "paste:";

struct MenuItem {
  QString title;
  QString action;
  bool operator==(const MenuItem&) const = default;
};

// Up: the arrow points up and the menu opens below the target; Down: above it.
enum class MenuArrowDirection { Default, Up, Down };

class MenuController : public QObject {
  Q_OBJECT
 public:
  static constexpr double kItemHeight = 36;
  static constexpr double kArrowHeight = 10;

  static MenuController& shared();

  QList<MenuItem> menuItems() const { return m_items; }
  void setMenuItems(const QList<MenuItem>& items);
  // The rect in `view`'s bounds coordinates; the menu hides if the view goes away.
  void setTargetRect(const QRectF& rect, View* view);
  QRectF targetRect() const { return m_targetRect; }
  View* targetView() const { return m_targetView; }
  MenuArrowDirection arrowDirection() const { return m_arrow; }
  void setArrowDirection(MenuArrowDirection direction);

  // Asks the responders again and lays the menu out anew when it shows.
  void update();
  bool isMenuVisible() const { return m_visible; }
  // Showing asks the responders for each item; with none to show the menu stays hidden.
  // Showing without a target view is refused (logged).
  void setMenuVisible(bool visible, bool animated = false);

  // While visible: the shown items in order, the bubble's screen frame (arrow included)
  // and the way its arrow points.
  QList<MenuItem> visibleItems() const { return m_visible ? m_shown : QList<MenuItem>(); }
  QRectF menuFrame() const;
  MenuArrowDirection effectiveArrowDirection() const { return m_effectiveArrow; }

  // Performs the shown item with this action as a tap on it would; false when none shows.
  bool performItem(const QString& action);

 private:
  MenuController();
  QList<MenuItem> collectItems() const;
  void layoutMenu();
  void hide();

  QList<MenuItem> m_items;
  QList<MenuItem> m_shown;
  QRectF m_targetRect;
  QPointer<View> m_targetView;
  MenuArrowDirection m_arrow = MenuArrowDirection::Default;
  MenuArrowDirection m_effectiveArrow = MenuArrowDirection::Down;
  bool m_visible = false;
  QPointer<Window> m_window;
  QPointer<View> m_bubble;
};

}  // namespace zq::ui
