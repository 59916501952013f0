/*
 * Stacks buttons in a chain of constraints and slides the whole stack by swapping which end of the
 * chain is tied to the view's bottom edge. Titles, blocks and buttons are kept in parallel lists,
 * so one index finds all three for a tap. A button tap and a background tap both end in dismiss,
 * which animates the stack back down and then takes the view and the controller out of their
 * parents.
 */
#include "widgets/ui/dialogs/ZQNewActionSheet.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kNewActionSheetButtonHeight = 55;
constexpr double kSeparatorHeight = 0.5;
constexpr double kNewActionSheetDuration = 0.25;
}  // namespace

ZQNewActionSheet::ZQNewActionSheet(QObject* parent) : ViewController(parent) {}

void ZQNewActionSheet::viewDidLoad() {
  ViewController::viewDidLoad();
  // The dimming starts from clear, so show can fade the color in within its animation.
  view()->setBackgroundColor(style::kClear);
}

void ZQNewActionSheet::addTitle(const QString& title, Action action) {
  const QString text = title.isNull() ? QStringLiteral("") : title;
  m_actionTitles << text;
  // A callable placeholder keeps the block list in step with the buttons and spares the tap code
  // an empty check; calling an empty std::function would throw.
  m_actionBlocks << (action ? std::move(action) : Action([](const QString&) {}));

  ui::View* root = view();
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTitle(text);
  button->setBackgroundColor(style::kWhite);
  button->setTitleColor(style::kBlack);
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(button);
  QPointer<ui::Button> b(button);
  button->addTarget(this, ui::TouchUpInside, [this, b](ui::Control*) { if (b) buttonDidClicked(b); });

  // Only the first button has a fixed height and a tie to the view; later ones copy the edges and
  // height of the one before, so moving the first moves them all.
  ui::Button* previous = m_buttons.isEmpty() ? nullptr : m_buttons.last();
  if (!previous) {
    button->leftAnchor().constraintEqualTo(root->leftAnchor())->setActive(true);
    button->rightAnchor().constraintEqualTo(root->rightAnchor())->setActive(true);
    button->heightAnchor().constraintEqualToConstant(kNewActionSheetButtonHeight)->setActive(true);
    // Parks the stack just below the view: in a view 800 high, three buttons lie from 800 to 965
    // until show moves them.
    m_firstTop = button->topAnchor().constraintEqualTo(root->bottomAnchor());
    m_firstTop->setActive(true);
  } else {
    auto* separator = new ui::View;
    separator->setBackgroundColor(style::kLine);
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The line lies inside the previous button, so it adds nothing to the stack's height, and the
    // last button has none.
    previous->addSubview(separator);
    separator->leftAnchor().constraintEqualTo(previous->leftAnchor())->setActive(true);
    separator->rightAnchor().constraintEqualTo(previous->rightAnchor())->setActive(true);
    separator->bottomAnchor().constraintEqualTo(previous->bottomAnchor())->setActive(true);
    separator->heightAnchor().constraintEqualToConstant(kSeparatorHeight)->setActive(true);

    button->leftAnchor().constraintEqualTo(previous->leftAnchor())->setActive(true);
    button->rightAnchor().constraintEqualTo(previous->rightAnchor())->setActive(true);
    button->topAnchor().constraintEqualTo(previous->bottomAnchor())->setActive(true);
    button->heightAnchor().constraintEqualTo(previous->heightAnchor())->setActive(true);
  }
  m_buttons << button;
}

// The stack stands on the bottom edge: the last button's bottom on the view's.
void ZQNewActionSheet::applyShownRules() {
  if (m_buttons.isEmpty()) return;
  // With the heights fixed, the first top and the last bottom can't both sit on the bottom edge,
  // so the parked rule goes first. Three buttons in a view 800 high then start at 800 - 165 = 635.
  m_firstTop->setActive(false);
  if (m_lastBottom) m_lastBottom->setActive(false);
  m_lastBottom = m_buttons.last()->bottomAnchor().constraintEqualTo(view()->bottomAnchor());
  m_lastBottom->setPriority(ui::LayoutPriority::DefaultHigh);
  m_lastBottom->setActive(true);
}

// The first button's top goes back to the bottom edge and wins over the weak bottom rule.
void ZQNewActionSheet::applyClosingRules() {
  if (m_buttons.isEmpty()) return;
  // Must be switched off before the pointer is overwritten below, as no other handle to the old
  // constraint is kept here.
  if (m_lastBottom) m_lastBottom->setActive(false);
  m_firstTop->setActive(true);
  m_lastBottom = m_buttons.last()->bottomAnchor().constraintEqualTo(view()->bottomAnchor());
  m_lastBottom->setPriority(ui::LayoutPriority::DefaultLow);
  m_lastBottom->setActive(true);
}

void ZQNewActionSheet::show() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  ui::View* root = view();
  root->setFrame(window->bounds());
  window->addSubview(root);
  window->bringSubviewToFront(root);
  if (ui::ViewController* host = ui::ViewController::rootViewController(window)) host->addChildViewController(this);
  // Settles the buttons in their parked place first; the layout inside the animation block then
  // has a start to move them from.
  root->layoutIfNeeded();
  ui::Animator::animate(kNewActionSheetDuration, [this, root] {
    root->setBackgroundColor(style::kDimOverlay);
    applyShownRules();
    root->layoutIfNeeded();
  });
}

void ZQNewActionSheet::buttonDidClicked(ui::Button* button) {
  const qsizetype i = m_buttons.indexOf(button);
  if (i < 0) return;
  if (i < m_actionBlocks.size()) {
    // The copy keeps the block alive while it runs, even if it calls dismiss, which clears the
    // list.
    const Action action = m_actionBlocks[i];
    action(m_actionTitles.value(i));
  }
  // A second tap during the closing animation finds no block at its index, so an action can't run
  // twice.
  m_actionBlocks.clear();
  dismiss();
}

void ZQNewActionSheet::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent*) {
  for (ui::Touch* touch : touches) {
    // Touches that began on a button carry that button as their view and don't close the sheet
    // here.
    if (touch->view == view()) {
      m_actionBlocks.clear();
      dismiss();
      return;
    }
  }
}

void ZQNewActionSheet::dismiss() {
  if (m_closing) return;
  // Set before the block runs, so a block that calls dismiss again returns at once. It is never
  // reset: a sheet object closes once.
  m_closing = true;
  if (m_willDismiss) {
    const std::function<void()> block = m_willDismiss;
    block();
  }
  m_willDismiss = nullptr;
  m_actionBlocks.clear();
  ui::View* root = view();
  root->layoutIfNeeded();
  QPointer<ZQNewActionSheet> self(this);
  ui::Animator::animate(
      kNewActionSheetDuration,
      [this, root] {
        root->setBackgroundColor(style::kClear);
        applyClosingRules();
        root->layoutIfNeeded();
      },
      [self](bool) {
        if (!self) return;
        // Read before the removal below, which ends the parent relation; the ownership check needs
        // it. A sheet with another QObject parent is left to that owner.
        ui::ViewController* host = self->parentViewController();
        self->view()->removeFromSuperview();
        self->removeFromParentViewController();
        // The window's root controller held the sheet while it showed.
        if (host && self->parent() == host) self->deleteLater();
      });
}

}  // namespace zq
