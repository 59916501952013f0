/*
 * Shows a row of command buttons in a window of its own, built when the menu appears and dropped
 * when it hides. The responder chain decides what is offered: it is asked on showing, on each
 * update while visible, and once more when an item is performed, since the target may have changed
 * in between. The target rect and view have to be set before showing. Hiding is the common end of
 * a tap on an item, a touch outside, a change of first responder and the loss of the target view.
 */
#include "platform/ui/MenuController.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localizable.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zq::ui {

namespace {

const char* const kMenuArea = "MenuController";
constexpr double kItemPadding = 11;
constexpr double kArrowWidth = 20;
constexpr double kScreenMargin = 8;
constexpr double kCornerRadius = 8;
constexpr double kFontSize = 14;
const QColor kBubbleColor(0x1c, 0x1c, 0x1c, 235);

Responder* firstResponder() {
  Window* key = Window::keyWindow();
  return key ? key->firstResponder() : nullptr;
}

// The bubble with its arrow, drawn as one path; the items are buttons on it.
class MenuBubble : public View {
 public:
  bool arrowUp = false;
  double arrowX = 0;  // in bounds coordinates

  // The body is 36 high and the arrow takes the other 10: with the arrow up the body starts at y
  // 10 and the tip is at 0, otherwise the body starts at 0 and the tip is at 46.
  void drawRect(QPainter& p, const QRectF&) override {
    const double w = bounds().width();
    const double a = MenuController::kArrowHeight;
    const double top = arrowUp ? a : 0;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, top, w, MenuController::kItemHeight), kCornerRadius, kCornerRadius);
    QPainterPath arrow;
    if (arrowUp) {
      arrow.moveTo(arrowX - kArrowWidth / 2, a);
      arrow.lineTo(arrowX, 0);
      arrow.lineTo(arrowX + kArrowWidth / 2, a);
    } else {
      const double base = MenuController::kItemHeight;
      arrow.moveTo(arrowX - kArrowWidth / 2, base);
      arrow.lineTo(arrowX, base + a);
      arrow.lineTo(arrowX + kArrowWidth / 2, base);
    }
    arrow.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    // The joined outline is filled once, since two antialiased fills of a translucent colour could
    // leave a seam where arrow and body meet.
    p.fillPath(path.united(arrow), kBubbleColor);
  }
};

// Fills the menu's window: a touch outside the bubble only hides the menu.
class MenuBackdrop : public View {
 public:
  using View::View;
  void touchesBegan(const TouchSet&, TouchEvent*) override { MenuController::shared().setMenuVisible(false, true); }
};

}  // namespace

MenuController& MenuController::shared() {
  // Lives for the process; its window exists only while the menu shows.
  static MenuController* instance = new MenuController;
  return *instance;
}

MenuController::MenuController() {
  // Another first responder means the commands' target changed: the menu goes.
  Window::addFirstResponderHook(this, [this](Window*, Responder*) {
    if (m_visible) hide();
  });
}

void MenuController::setMenuItems(const QList<MenuItem>& items) { m_items = items; }

void MenuController::setTargetRect(const QRectF& rect, View* view) {
  // Without this the old view's destruction would still hide a menu that now points elsewhere, and
  // repeated calls for one view would pile up connections.
  if (m_targetView) disconnect(m_targetView, &QObject::destroyed, this, nullptr);
  m_targetRect = rect;
  m_targetView = view;
  if (view)
    connect(view, &QObject::destroyed, this, [this] {
      if (m_visible) hide();
    });
}

void MenuController::setArrowDirection(MenuArrowDirection direction) { m_arrow = direction; }

QList<MenuItem> MenuController::collectItems() const {
  QList<MenuItem> candidates{{localizedSystemString(QStringLiteral("Cut")), QString::fromLatin1(kActionCut)},
                             {localizedSystemString(QStringLiteral("Copy")), QString::fromLatin1(kActionCopy)},
                             {localizedSystemString(QStringLiteral("Paste")), QString::fromLatin1(kActionPaste)}};
  candidates += m_items;
  QList<MenuItem> out;
  Responder* from = firstResponder();
  auto* self = const_cast<MenuController*>(this);
  // Items with an empty action are dropped; the rest keep their order, standard commands first.
  for (const MenuItem& item : candidates)
    if (!item.action.isEmpty() && Responder::targetForAction(from, item.action, self)) out << item;
  return out;
}

void MenuController::update() {
  if (!m_visible) return;
  m_shown = collectItems();
  if (m_shown.isEmpty()) {
    hide();
    return;
  }
  layoutMenu();
}

void MenuController::setMenuVisible(bool visible, bool animated) {
  Q_UNUSED(animated);  // the menu appears and goes at once
  if (!visible) {
    if (m_visible) hide();
    return;
  }
  if (m_visible) {
    update();
    return;
  }
  // The pointer also turns null when the view is destroyed, so a stale target is refused here too.
  if (!m_targetView || !m_targetView->window()) {
    reportMisuse(kMenuArea, QStringLiteral("the menu needs a target view in a window"));
    return;
  }
  // Asked while the menu is still hidden: responders may prepare for it.
  m_shown = collectItems();
  if (m_shown.isEmpty()) return;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kMenuControllerWillShowMenuNotification), this);
  m_window = new Window;
  // One level above the status bar, so the bar does not cover the menu or its backdrop.
  m_window->setWindowLevel(kWindowLevelStatusBar + 1);
  auto* backdrop = new MenuBackdrop(m_window->bounds());
  m_window->setRootView(backdrop);
  m_bubble = new MenuBubble;
  m_bubble->setBackgroundColor(Qt::transparent);
  backdrop->addSubview(m_bubble);
  m_visible = true;
  layoutMenu();
  m_window->setWindowHidden(false);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kMenuControllerDidShowMenuNotification), this);
}

void MenuController::layoutMenu() {
  if (!m_bubble || !m_targetView) return;
  // Buttons and lines are built anew on each layout. Deletion waits for the event loop, so a
  // button still handling an event is not freed under it.
  for (View* sub : m_bubble->subviews()) {
    sub->removeFromSuperview();
    sub->deleteLater();
  }
  const QFont font = TextMetrics::shared().font(kFontSize);
  QList<double> widths;
  double width = 0;
  for (const MenuItem& item : m_shown) {
    widths << TextMetrics::shared().singleLineSize(item.title, font).width() + 2 * kItemPadding;
    width += widths.last();
  }
  const QSizeF screen = Device::profile().screenSize();
  width = std::min(width, screen.width() - 2 * kScreenMargin);
  const double height = kItemHeight + kArrowHeight;
  const QRectF target = m_targetView->convertRectTo(m_targetRect, nullptr);
  const double statusBottom = StatusBar::height();
  bool up = false;  // up: the menu opens below the target
  switch (m_arrow) {
    case MenuArrowDirection::Up: up = true; break;
    case MenuArrowDirection::Down: up = false; break;
    // Above is preferred. With a status bar of 20, a target top of 60 gives 60 - 46 = 14, so the
    // menu opens below; a top of 70 gives 24 and it stays above.
    case MenuArrowDirection::Default: up = target.top() - height < statusBottom; break;
  }
  m_effectiveArrow = up ? MenuArrowDirection::Up : MenuArrowDirection::Down;
  double y = up ? target.bottom() : target.top() - height;
  // The inner max keeps the upper bound from falling under the lower one, which std::clamp
  // requires. A bubble moved by this clamp may overlap the target.
  y = std::clamp(y, statusBottom, std::max(statusBottom, screen.height() - height));
  const double cx = target.center().x();
  // On a 320 wide screen, a 100 wide bubble for a target centred at 30 would start at -20 and is
  // moved to 8. The width cap above keeps the upper bound at 8 or more.
  const double x = std::clamp(cx - width / 2, kScreenMargin, screen.width() - kScreenMargin - width);
  auto* bubble = static_cast<MenuBubble*>(m_bubble.data());
  bubble->arrowUp = up;
  // The arrow follows the target's centre within the moved bubble, here 30 - 8 = 22, but stays 18
  // from either end so that its base clears the rounded corners.
  bubble->arrowX = std::clamp(cx - x, kCornerRadius + kArrowWidth / 2, width - kCornerRadius - kArrowWidth / 2);
  bubble->setFrame(QRectF(x, y, width, height));
  bubble->setNeedsDisplay();
  double ix = 0;
  const double itemTop = up ? kArrowHeight : 0;
  for (int i = 0; i < m_shown.size(); ++i) {
    // When the width was capped, earlier items keep their size and later ones get what is left:
    // three of 120 in 304 become 120, 120 and 64.
    const double w = std::min(widths[i], width - ix);
    auto* b = new Button;
    b->setTitle(m_shown[i].title);
    b->setTitleColor(Qt::white);
    b->titleLabel()->setFont(font);
    b->setFrame(QRectF(ix, itemTop, w, kItemHeight));
    const QString action = m_shown[i].action;
    // The action is captured by value because hiding clears the shown items before the action is
    // sent.
    b->addTarget(this, TouchUpInside, [action](Control*) { MenuController::shared().performItem(action); });
    bubble->addSubview(b);
    if (i > 0) {
      auto* line = new View(QRectF(ix, itemTop, 0.5, kItemHeight));
      line->setBackgroundColor(QColor(255, 255, 255, 60));
      // The line lies over the button's left edge and must let touches there through.
      line->setUserInteractionEnabled(false);
      bubble->addSubview(line);
    }
    ix += w;
  }
}

QRectF MenuController::menuFrame() const {
  if (!m_visible || !m_bubble) return {};
  return m_bubble->convertRectTo(m_bubble->bounds(), nullptr);
}

bool MenuController::performItem(const QString& action) {
  if (!m_visible) return false;
  const bool shown = std::any_of(m_shown.begin(), m_shown.end(), [&](const MenuItem& i) { return i.action == action; });
  if (!shown) return false;
  // The target is found before hiding: hiding may change the first responder.
  QPointer<Responder> target = Responder::targetForAction(firstResponder(), action, this);
  hide();
  // Observers of the hide notifications may destroy the target; the guarded pointer is then null
  // and the action is dropped, though the result is still true.
  if (target) target->performAction(action, this);
  return true;
}

void MenuController::hide() {
  if (!m_visible) return;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kMenuControllerWillHideMenuNotification), this);
  // Cleared before the window is hidden: if that changes the first responder, the hook finds the
  // menu no longer visible and does not hide it again.
  m_visible = false;
  m_shown.clear();
  if (m_window) {
    m_window->setWindowHidden(true);
    // Possibly inside a touch on the menu itself: the window goes on a later turn.
    m_window->deleteLater();
  }
  // Dropped at once, not when the deferred deletion runs, so showing again in the same turn starts
  // with a new window.
  m_window = nullptr;
  m_bubble = nullptr;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kMenuControllerDidHideMenuNotification), this);
}

}  // namespace zq::ui
