/*
 * Puts two sibling views on the key window, a catcher and the bar over it, and brings the ways of
 * closing together in dismiss. The catcher is made on the first show and kept for later ones,
 * while the background observer lives as long as the bar itself. Dismiss can therefore run on a
 * bar that isn't on screen, and the click block may even delete the bar, so the callbacks hold it
 * through QPointer.
 */
#include "widgets/ui/dialogs/ZQPopoverButtonBar.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kPopoverButtonBarTitleSize = style::kBodyFontSize;
}  // namespace

ZQPopoverButtonBar::ZQPopoverButtonBar(const QRectF& frame, Click clickComplete, QObject* parent)
    : ui::View(frame, parent), m_completeClick(std::move(clickComplete)) {
  setBackgroundColor(style::kClear);
  QPointer<ZQPopoverButtonBar> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification),
                                                  nullptr, [self](const Notification&) {
                                                    if (self) self->dismiss();
                                                  });
}

ZQPopoverButtonBar::~ZQPopoverButtonBar() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // The catcher is no child of the bar, so it has to be deleted separately; the QPointer is null
  // if it is already gone.
  if (m_backView) m_backView->deleteLater();
}

ui::Button* ZQPopoverButtonBar::addBarButton(const QString& title, qint64 tag, const QRectF& frame,
                                             const QString& normal, const QString& highlighted) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setFrame(frame);
  button->setTag(int(tag));
  button->setTitle(title);
  button->setTitleColor(style::kWhite);
  QFont font = button->titleLabel()->font();
  font.setPointSizeF(kPopoverButtonBarTitleSize);
  button->titleLabel()->setFont(font);
  // An empty name leaves that face unset.
  if (!normal.isEmpty()) button->setBackgroundImage(ui::ImageStore::named(normal));
  if (!highlighted.isEmpty()) button->setBackgroundImage(ui::ImageStore::named(highlighted), ui::StateHighlighted);
  QPointer<ZQPopoverButtonBar> self(this);
  button->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
    if (self) self->didClickButton(qobject_cast<ui::Button*>(sender));
  });
  addSubview(button);
  return button;
}

void ZQPopoverButtonBar::shiftTitle(ui::Button* button, double dy) {
  if (!button) return;
  ui::EdgeInsets insets = button->titleEdgeInsets();
  // Adds to the present inset, so calls accumulate: from 0, shifts of 2 and 3 leave a top inset of
  // 5.
  insets.top += dy;
  button->setTitleEdgeInsets(insets);
}

void ZQPopoverButtonBar::show() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  // Also true again if the earlier catcher was destroyed, since the QPointer then reads null.
  if (!m_backView) {
    m_backView = new ui::View(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    m_backView->setBackgroundColor(style::kClear);
    auto* tap = new ui::TapGestureRecognizer;
    QPointer<ZQPopoverButtonBar> self(this);
    tap->addTarget([self](ui::GestureRecognizer*) {
      if (self) self->dismiss();
    });
    m_backView->addGestureRecognizer(tap);
  }
  window->addSubview(m_backView);
  // Added after the catcher so that it lies above it and its buttons get their taps first.
  window->addSubview(this);
}

void ZQPopoverButtonBar::dismiss() {
  // Runs on every call, even when the bar isn't shown or the click block has already closed it, so
  // overrides must bear repeated calls.
  barWillDismiss();
  if (m_backView) m_backView->removeFromSuperview();
  // Read before the removal, which clears it. A bar that was never shown thus survives the app
  // entering the background, even when set to delete itself.
  const bool shown = superview() != nullptr;
  removeFromSuperview();
  if (shown && m_deletesWhenClosed) deleteLater();
}

void ZQPopoverButtonBar::didClickButton(ui::Button* button) {
  if (!button || !m_completeClick) return;
  // The copy stays valid if the block replaces the stored one or deletes the bar; the pointer
  // below then tells whether there is still a bar to close.
  const Click click = m_completeClick;
  QPointer<ZQPopoverButtonBar> self(this);
  click(button->tag());
  if (self) dismiss();
}

}  // namespace zq
