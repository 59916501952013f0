/*
 * Shows alerts and sheets one at a time through a process-wide queue and a single current slot.
 * show puts the controller in the queue, showNext moves the front one into the slot and calls
 * display, and display gives it a window of its own. The content is laid out once by buildContent
 * from the actions present at that time, so actions have to be added before the view loads.
 * tapAction empties the slot again and calls showNext, which keeps the queue moving.
 */
#include "platform/ui/AlertController.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <deque>

namespace zq::ui {

namespace {

// Weak pointers, so an alert deleted while it waits leaves a null entry that showNext skips. Until
// then queuedCount still counts it.
std::deque<QPointer<AlertController>>& queue() {
  static std::deque<QPointer<AlertController>> q;
  return q;
}

QPointer<AlertController>& current() {
  static QPointer<AlertController> c;
  return c;
}

void showNext() {
  if (current()) return;
  while (!queue().empty()) {
    QPointer<AlertController> next = queue().front();
    queue().pop_front();
    if (next) {
      current() = next;
      // display is private, so this free function reaches it by name through the meta-object. On
      // the controller's own thread it has run by the time invokeMethod returns.
      QMetaObject::invokeMethod(next.data(), "display");
      return;
    }
  }
}

constexpr double kAlertWidth = 270;
constexpr double kButtonHeight = 44;
const QColor kButtonBlue(0, 122, 255);
const QColor kDestructiveRed(0xff, 0x3b, 0x30);

}  // namespace

AlertController::AlertController(const QString& title, const QString& message, Style style, QObject* parent)
    : ViewController(parent), m_alertTitle(title), m_message(message), m_style(style) {}

AlertController::~AlertController() = default;

void AlertController::addAction(const QString& title, Action::Style style, std::function<void()> handler) {
  // At most one cancel action is kept, for alerts and sheets alike, because buildContent has a
  // single place for it.
  if (style == Action::Style::Cancel)
    for (const Action& a : m_actions)
      if (a.style == Action::Style::Cancel) {
        reportMisuse("AlertController", QStringLiteral("a second cancel action \"%1\" is ignored").arg(title));
        return;
      }
  m_actions.append({title, style, std::move(handler)});
}

bool AlertController::presentInOwnWindow(std::function<void()> completion) {
  show(std::move(completion));
  return true;
}

void AlertController::show(std::function<void()> completion) {
  // Stored ahead of the duplicate checks, so calling show again on a waiting alert swaps its
  // completion without queueing it twice.
  m_completion = std::move(completion);
  for (const auto& q : queue())
    if (q == this) return;
  if (current() == this) return;
  // Detached so that deleting the former parent does not delete a waiting alert.
  setParent(nullptr);
  queue().push_back(this);
  showNext();
}

AlertController* AlertController::visibleAlert() { return current(); }
int AlertController::queuedCount() { return int(queue().size()); }

void AlertController::loadView() {
  const QSizeF size = Device::profile().screenSize();
  auto* root = new View(QRectF(QPointF(0, 0), size));
  root->setBackgroundColor(QColor(0, 0, 0, 102));  // the 0.4 dim
  setView(root);
  buildContent(root);
}

void AlertController::buildContent(View* root) {
  const QSizeF screen = Device::profile().screenSize();
  const bool sheet = m_style == Style::ActionSheet;
  // A sheet leaves a margin of 10 on either side; an alert has a fixed width.
  const double width = sheet ? screen.width() - 20 : kAlertWidth;
  auto* box = new View;
  box->setBackgroundColor(QColor(0xf8, 0xf8, 0xf8));
  box->layer().setCornerRadius(13);
  box->setClipsToBounds(true);
  root->addSubview(box);
  double y = 0;
  if (!m_alertTitle.isEmpty() || !m_message.isEmpty()) {
    y = sheet ? 14 : 20;
    for (int i = 0; i < 2; ++i) {
      const QString text = i == 0 ? m_alertTitle : m_message;
      if (text.isEmpty()) continue;
      auto* l = new Label(text);
      l->setNumberOfLines(0);
      l->setTextAlignment(TextAlignment::Center);
      l->setFont(TextMetrics::shared().font(i == 0 ? (sheet ? 13 : 17) : 13, i == 0 && !sheet));
      l->setTextColor(sheet ? QColor(0x8f, 0x8f, 0x8f) : QColor(Qt::black));
      // The huge height leaves the wrapped text unbounded, so the label gets its full height at a
      // width inset by 16 on both sides.
      const QSizeF fit = l->sizeThatFits(QSizeF(width - 32, 1e6));
      l->setFrame(QRectF(16, y, width - 32, fit.height()));
      box->addSubview(l);
      y += fit.height() + 4;
    }
    y += sheet ? 10 : 16;
  }
  // Buttons: two side by side in an alert, else one per row; a sheet's cancel stands apart.
  QList<int> order;
  int cancel = -1;
  for (int i = 0; i < m_actions.size(); ++i) {
    if (sheet && m_actions[i].style == Action::Style::Cancel) cancel = i;
    else order << i;
  }
  // A pair of alert buttons keeps the order in which the actions were added, and a sheet has
  // already taken its cancel out of the list.
  if (!sheet && m_actions.size() != 2) {
    // The cancel action goes last when buttons are stacked.
    for (int i = 0; i < order.size(); ++i)
      if (m_actions[order[i]].style == Action::Style::Cancel) order.move(i, order.size() - 1);
  }
  const bool sideBySide = !sheet && m_actions.size() == 2;
  auto makeButton = [this](int index, const QRectF& frame, View* parent) {
    const Action& a = m_actions[index];
    auto* b = new Button;
    b->setTitle(a.title);
    b->setTitleColor(a.style == Action::Style::Destructive ? kDestructiveRed : kButtonBlue);
    b->setBackgroundColor(QColor(0xf8, 0xf8, 0xf8));
    b->titleLabel()->setFont(TextMetrics::shared().font(17, a.style == Action::Style::Cancel));
    b->setFrame(frame);
    // Captures the index into m_actions, not the row on screen, so reordering the buttons cannot
    // change which handler a tap runs.
    b->addTarget(this, TouchUpInside, [this, index](Control*) { tapAction(index); });
    parent->addSubview(b);
    auto* line = new View(QRectF(frame.x(), frame.y(), frame.width(), 0.5));
    line->setBackgroundColor(QColor(0, 0, 0, 50));
    parent->addSubview(line);
  };
  for (int i = 0; i < order.size(); ++i) {
    if (sideBySide) makeButton(order[i], QRectF(i * width / 2, y, width / 2, kButtonHeight), box);
    else makeButton(order[i], QRectF(0, y + i * kButtonHeight, width, kButtonHeight), box);
  }
  // y now holds the full height of the box: a side-by-side pair adds 44, three stacked buttons add
  // 132. The box frame has to wait for this value.
  y += sideBySide ? kButtonHeight : kButtonHeight * double(order.size());
  double bottom = screen.height() - 10;
  if (sheet && cancel >= 0) {
    auto* cancelBox = new View(QRectF(10, bottom - 57, width, 57));
    cancelBox->setBackgroundColor(Qt::white);
    cancelBox->layer().setCornerRadius(13);
    cancelBox->setClipsToBounds(true);
    root->addSubview(cancelBox);
    makeButton(cancel, QRectF(0, 0, width, 57), cancelBox);
    // Lifts the main box above the cancel box with a gap of 8. On a screen 568 high, bottom starts
    // at 558, the cancel box spans 501 to 558 and the main box ends at 493.
    bottom -= 57 + 8;
  }
  if (sheet) box->setFrame(QRectF(10, bottom - y, width, y));
  else box->setFrame(QRectF((screen.width() - width) / 2, (screen.height() - y) / 2, width, y));
}

void AlertController::display() {
  m_window = std::make_unique<Window>();
  m_window->setWindowLevel(kWindowLevelAlert);
  ViewController::setRootViewController(m_window.get(), this);
  setParent(nullptr);  // owned by the queue until it is done
  m_window->setWindowHidden(false);
  if (m_completion) {
    // Moved out and cleared before the call, so it runs once even if it calls back into this
    // controller.
    auto c = std::move(m_completion);
    m_completion = nullptr;
    c();
  }
}

void AlertController::tapAction(int index) {
  // Ignores a second tap, an index out of range and an alert that is not the one on screen.
  if (m_done || index < 0 || index >= m_actions.size() || current() != this) return;
  m_done = true;
  const auto handler = m_actions[index].handler;
  // Dismissed first: the window goes, then the handler runs, then the next alert shows.
  sendAppearance(AppearanceEvent::WillDisappear, false);
  if (m_window) {
    m_window->setWindowHidden(true);
    m_window->associated().remove("rootViewController");
    view()->removeFromSuperview();
  }
  sendAppearance(AppearanceEvent::DidDisappear, false);
  // Emptied before the handler runs. An alert the handler shows then joins the back of the queue
  // and the front one appears at once; the showNext below finds the slot taken and returns.
  current() = nullptr;
  if (handler) handler();
  // The tap can come from a button inside this window, so the window and the controller are
  // released later from the main queue, after the button's call has returned. The QPointer covers
  // a controller deleted before then.
  QPointer<AlertController> self(this);
  dispatchMain([self] {
    if (self) {
      self->m_window.reset();
      self->deleteLater();
    }
  });
  showNext();
}

}  // namespace zq::ui
