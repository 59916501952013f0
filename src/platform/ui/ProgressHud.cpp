/*
 * Shows one HUD at a time, from state shared by the whole process. Each show call goes through
 * present, which reuses or rebuilds the overlay, swaps the icon, measures the text, places the box
 * and, for anything but a status, starts a timer that calls dismiss. Keyboard notifications only
 * move the box, using the size present stored. The observer is called last in both present and
 * dismiss, when the state is already settled.
 */
#include "platform/ui/ProgressHud.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace zq::ui {

namespace {

// A white mark drawn for the success, error and info messages.
class HudMark : public View {
 public:
  ProgressHud::Kind kind = ProgressHud::Kind::Success;
  void drawRect(QPainter& p, const QRectF&) override {
    // In the 28 by 28 frame present gives a mark, this leaves a 20 by 20 square from (4, 4), so
    // the thick round line ends are not cut off. The tick then runs (4, 14), (12, 20), (24, 8).
    const QRectF b = bounds().adjusted(4, 4, -4, -4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
      case ProgressHud::Kind::Success:
        p.drawPolyline(QList<QPointF>{{b.left(), b.center().y()}, {b.left() + b.width() * 0.4, b.bottom() - 4}, {b.right(), b.top() + 4}});
        break;
      case ProgressHud::Kind::Error:
        p.drawLine(b.topLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomLeft());
        break;
      // Info is the kind that lands here: a ring with a stem and a dot above it. Image messages
      // use an ImageView instead.
      default:
        p.drawEllipse(b);
        p.drawLine(QPointF(b.center().x(), b.center().y() - 2), QPointF(b.center().x(), b.bottom() - 7));
        p.drawPoint(QPointF(b.center().x(), b.top() + 7));
    }
  }
};

struct HudState {
  // Becomes null by itself when the view is destroyed, for example along with its window. The
  // plain pointers below do not, so they may be used only after this one has been checked.
  QPointer<View> overlay;
  View* box = nullptr;
  Label* label = nullptr;
  View* icon = nullptr;
  QString text;
  ProgressHud::Kind kind = ProgressHud::Kind::Status;
  ProgressHud::MaskType mask = ProgressHud::MaskType::None;
  DispatchHandle timer;
  ProgressHud::MaskType defaultMask = ProgressHud::MaskType::None;
  ProgressHud::Observer observer;
  // Kept so that placeBox can centre the box again when the keyboard moves, without measuring the
  // text.
  QSizeF boxSize;
};

HudState& hud() {
  static HudState s;
  return s;
}

// Searches from the top of the stack down. The key window is the fallback and may be of another
// level or null; present shows nothing when it is null.
Window* frontmostNormalWindow() {
  const auto windows = Window::stackedWindows();
  for (auto it = windows.crbegin(); it != windows.crend(); ++it)
    if ((*it)->windowLevel() == kWindowLevelNormal) return *it;
  return Window::keyWindow();
}

// Centres the box in the part of its window the keyboard leaves free: `keyboard` is the
// keyboard's frame in screen points (empty or below the screen while it is hidden).
void placeBox(const QRectF& keyboard) {
  HudState& s = hud();
  if (!s.overlay || !s.box) return;
  Window* window = s.overlay->window();
  const QRectF wb = s.overlay->bounds();
  double bottom = wb.height();
  if (window && !keyboard.isEmpty()) {
    // The keyboard's frame is in screen points and the box's in the window's, so the window's top
    // is taken off. With a window 568 high at the top of the screen, a keyboard starting at 352
    // and a box 100 high, y is (352 - 100) / 2 = 126.
    const double keyboardTop = keyboard.top() - window->frame().top();
    if (keyboardTop < bottom) bottom = std::max(0.0, keyboardTop);
  }
  const QSizeF size = s.boxSize;
  // Above the keyboard when it leaves room; never above the window's top.
  const double y = std::max(0.0, (bottom - size.height()) / 2);
  s.box->setFrame(QRectF((wb.width() - size.width()) / 2, y, size.width(), size.height()));
}

QRectF shownKeyboardFrame() {
  const Keyboard* keyboard = Keyboard::existing();
  return keyboard && keyboard->isVisible() ? keyboard->frame() : QRectF();
}

void present(ProgressHud::Kind kind, const QString& text, ProgressHud::MaskType mask, const Image& image) {
  HudState& s = hud();
  // The timer of an earlier message would otherwise close the HUD that replaces it.
  s.timer.cancel();
  Window* window = frontmostNormalWindow();
  if (!window) return;
  // The overlay is reused while it is still in the frontmost window; when it was destroyed or
  // another window has come to the front, everything is built anew.
  if (!s.overlay || s.overlay->window() != window) {
    if (s.overlay) delete s.overlay.data();
    auto* overlay = new View(window->bounds());
    overlay->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    s.box = new View;
    s.box->setBackgroundColor(QColor(0, 0, 0, 204));
    s.box->layer().setCornerRadius(10);
    overlay->addSubview(s.box);
    s.label = new Label;
    s.label->setTextColor(Qt::white);
    s.label->setFont(TextMetrics::shared().font(15));
    s.label->setNumberOfLines(0);
    s.label->setTextAlignment(TextAlignment::Center);
    s.box->addSubview(s.label);
    window->addSubview(overlay);
    s.overlay = overlay;
    // The old icon belonged to the box that was just replaced, so it is forgotten here and the
    // delete further down does not touch it.
    s.icon = nullptr;
    // The box follows the keyboard while it shows, so a message is never behind it.
    NotificationCenter::defaultCenter().addObserver(
        overlay, QString::fromLatin1(kKeyboardWillChangeFrameNotification), nullptr, [](const Notification& n) {
          // A notification without user info yields an empty frame, which placeBox treats as no
          // keyboard.
          const QRectF end = n.userInfo ? n.userInfo->value(QLatin1String(kKeyboardFrameEndUserInfoKey)).toRectF()
                                        : QRectF();
          const Window* window = hud().overlay ? hud().overlay->window() : nullptr;
          // A hiding keyboard's end frame lies below the window: no keyboard then.
          placeBox(window && end.top() < window->frame().bottom() ? end : QRectF());
        });
  }
  // Views added to the window since the last show may lie over a reused overlay.
  window->bringSubviewToFront(s.overlay);
  s.text = text;
  s.kind = kind;
  s.mask = mask;
  View* overlay = s.overlay;
  overlay->setUserInteractionEnabled(mask != ProgressHud::MaskType::None);
  overlay->setBackgroundColor(mask == ProgressHud::MaskType::Black ? QColor(0, 0, 0, 128) : QColor(Qt::transparent));

  // The icon's class depends on the kind, so it is made anew on each show, even when the kind
  // stays the same.
  delete s.icon;
  s.icon = nullptr;
  QSizeF iconSize(0, 0);
  if (kind == ProgressHud::Kind::Status) {
    auto* spinner = new ActivityIndicatorView;
    // This frame is provisional: the layout below sets the spinner to 28 by 28.
    spinner->setFrame(QRectF(0, 0, 37, 37));
    spinner->startAnimating();
    s.icon = spinner;
  } else if (kind == ProgressHud::Kind::Image) {
    s.icon = new ImageView(image);
  } else {
    auto* mark = new HudMark;
    mark->kind = kind;
    s.icon = mark;
  }
  if (kind == ProgressHud::Kind::Image) iconSize = image.size();
  else iconSize = QSizeF(28, 28);
  s.box->addSubview(s.icon);

  s.label->setText(text);
  // Text wraps at 200 points wide, with practically no limit on height.
  const QSizeF textSize = text.isEmpty() ? QSizeF(0, 0) : s.label->sizeThatFits(QSizeF(200, 1e6));
  const double padding = 14;
  const double w = std::max({100.0, textSize.width() + 2 * padding, iconSize.width() + 2 * padding});
  // With a 28-point icon and text of 60 by 18, the width is max(100, 88, 56) = 100 and the height
  // 14 + 28 + 8 + 18 + 14 = 82. Without text the height would be 56 and is raised to 100, which
  // makes the box square.
  const double h = padding + iconSize.height() + (text.isEmpty() ? 0 : 8 + textSize.height()) + padding;
  s.boxSize = QSizeF(w, std::max(h, text.isEmpty() ? 100.0 : h));
  // Must come after boxSize is set and before the next line, which reads the height of the box's
  // new frame.
  placeBox(shownKeyboardFrame());
  const double top = text.isEmpty() ? (s.box->frame().height() - iconSize.height()) / 2 : padding;
  s.icon->setFrame(QRectF((w - iconSize.width()) / 2, top, iconSize.width(), iconSize.height()));
  s.label->setFrame(QRectF((w - textSize.width()) / 2, top + iconSize.height() + 8, textSize.width(), textSize.height()));

  // A status has no timer: it stays until dismiss is called or a message takes its place.
  if (kind != ProgressHud::Kind::Status)
    s.timer = dispatchAfter(qint64(ProgressHud::displayDuration(text) * 1000), [] { ProgressHud::dismiss(); });
  // The observer is called through a copy, so it can replace itself during the call without
  // destroying the function being run.
  if (const auto observer = s.observer) observer(ProgressHud::Change{true, text, kind, mask});
}

}  // namespace

double ProgressHud::displayDuration(const QString& text) {
  // 10 characters give 1.1, raised to 1.5 s; 40 give 2.9 s; from 75 on it stays at 5 s.
  return std::clamp(0.5 + 0.06 * double(text.size()), 1.5, 5.0);
}

namespace {
// A message keeps the mask of the HUD it replaces; over no HUD it takes the default.
ProgressHud::MaskType messageMask() { return ProgressHud::isVisible() ? hud().mask : hud().defaultMask; }
}  // namespace

void ProgressHud::show(const QString& status, std::optional<MaskType> mask) {
  // Unlike a message, a status shown over a visible HUD does not inherit its mask.
  present(Kind::Status, status, mask.value_or(hud().defaultMask), Image());
}
void ProgressHud::setDefaultMaskType(MaskType mask) { hud().defaultMask = mask; }
ProgressHud::MaskType ProgressHud::defaultMaskType() { return hud().defaultMask; }
void ProgressHud::showSuccess(const QString& text) { present(Kind::Success, text, messageMask(), Image()); }
void ProgressHud::showError(const QString& text) { present(Kind::Error, text, messageMask(), Image()); }
void ProgressHud::showInfo(const QString& text) { present(Kind::Info, text, messageMask(), Image()); }
void ProgressHud::showImage(const Image& image, const QString& text) { present(Kind::Image, text, messageMask(), image); }

void ProgressHud::dismiss() {
  HudState& s = hud();
  s.timer.cancel();
  // Read before the pointer is cleared: dismissing when nothing shows still resets the state but
  // tells the observer nothing.
  const bool wasVisible = s.overlay != nullptr;
  if (s.overlay) {
    s.overlay->removeFromSuperview();
    // Deletion is deferred, so a dismissal that starts inside one of the overlay's own views does
    // not free it in the middle of the call.
    s.overlay->deleteLater();
  }
  s.overlay = nullptr;
  s.box = nullptr;
  s.label = nullptr;
  s.icon = nullptr;
  // Copied before the reset below, so the observer learns which text and mask went away.
  const Change gone{false, s.text, s.kind, s.mask};
  s.text.clear();
  s.mask = MaskType::None;
  if (const auto observer = s.observer; wasVisible && observer) observer(gone);
}

void ProgressHud::setObserver(Observer observer) { hud().observer = std::move(observer); }

bool ProgressHud::isVisible() { return hud().overlay != nullptr; }
QString ProgressHud::text() { return hud().text; }
// Keeps the last kind after a dismissal, while the text and the mask are reset.
ProgressHud::Kind ProgressHud::kind() { return hud().kind; }
ProgressHud::MaskType ProgressHud::maskType() { return hud().mask; }
View* ProgressHud::overlayView() { return hud().overlay; }

}  // namespace zq::ui
