/*
 * Slides a panel of stacked action buttons up from the bottom of a parent controller's view while
 * the background dims. Callers add their titles and actions first; viewDidLoad turns the lists
 * into buttons, so an action added after the view has loaded gets no button. Two opposing
 * constraints hold the panel's shown and hidden places, and the animations swap them. A tap runs
 * the action, the select block and the delegate in that order, then dismisses the panel.
 */
#include "widgets/ui/dialogs/ZQConfirmActionController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

// This only declares the category; the program needs one matching Q_LOGGING_CATEGORY definition to
// link.
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)

namespace zq {

namespace {
constexpr double kDuration = 0.25;
constexpr double kConfirmActionControllerSideInset = 20;
constexpr double kConfirmActionControllerButtonHeight = 35;
constexpr double kConfirmActionControllerBottomInset = 25;
constexpr double kButtonGap = 10;
constexpr double kDetailGap = 12;
constexpr double kTitleGapOverDetail = 11;
constexpr double kTitleGapOverButton = 12;
constexpr double kPanelOverTitle = 20;
constexpr double kHiddenTitleDrop = 20;

// Activates a constraint that is never switched off later. The shown and hidden ones do not go
// through here, as they must start inactive and be kept in members.
void on(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }

ui::Label* makeLabel(const QString& text, const QColor& color) {
  auto* label = new ui::Label(text);
  label->setNumberOfLines(0);
  label->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  label->setTextColor(color);
  label->setTextAlignment(ui::TextAlignment::Center);
  // Keeps the layout from squeezing a wrapped text below the height it needs.
  label->setContentCompressionResistancePriority(ui::LayoutPriority::Required, ui::LayoutAxis::Vertical);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  return label;
}
}  // namespace

ZQConfirmActionController::ZQConfirmActionController(QObject* parent)
    : ViewController(parent),
      m_title(QStringLiteral("确定打赏后将从你的账户余额中扣除20墨鲸币")),
      m_detail(QStringLiteral("(人民币1元=10墨鲸币)")) {}

// The three lists grow together, so one index serves them all. An empty action becomes one that
// does nothing, because calling an empty std::function throws.
void ZQConfirmActionController::append(const QString& title, Action action, bool highlighted) {
  m_titles << (title.isNull() ? QStringLiteral("") : title);
  m_highlights << highlighted;
  m_actions << (action ? std::move(action) : Action([](const QString&) {}));
}

void ZQConfirmActionController::addTitle(const QString& title, Action action) { append(title, std::move(action), false); }

void ZQConfirmActionController::addHighLightTitle(const QString& title, Action action) {
  append(title, std::move(action), true);
}

void ZQConfirmActionController::viewDidLoad() {
  ViewController::viewDidLoad();
  ui::View* root = view();
  root->setBackgroundColor(style::kClear);

  // From the last action up: the first made stands at the bottom.
  QList<ui::Button*> made;
  for (qsizetype i = m_titles.size() - 1; i >= 0; --i) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setTitle(m_titles[i]);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
    button->layer().setCornerRadius(8);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(style::kOrange);
    button->setBackgroundColor(m_highlights[i] ? style::kOrange : style::kWhite);
    button->setTitleColor(m_highlights[i] ? style::kWhite : style::kOrange);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(button);
    QPointer<ui::Button> b(button);
    button->addTarget(this, ui::TouchUpInside, [this, b](ui::Control*) { if (b) buttonDidClicked(b); });
    // The bottom button is tied to the root view; the ones above copy its edges and height. Moving
    // that one button therefore moves the whole stack.
    if (made.isEmpty()) {
      on(button->leftAnchor().constraintEqualTo(root->leftAnchor(), kConfirmActionControllerSideInset));
      on(button->rightAnchor().constraintEqualTo(root->rightAnchor(), -kConfirmActionControllerSideInset));
      on(button->heightAnchor().constraintEqualToConstant(kConfirmActionControllerButtonHeight));
      // Stored but not yet active. Once it is, the bottom button covers 25 to 60 above the root's
      // bottom edge and the next one 70 to 105.
      m_shownBottom = button->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -kConfirmActionControllerBottomInset);
    } else {
      ui::Button* below = made.last();
      on(button->leftAnchor().constraintEqualTo(below->leftAnchor()));
      on(button->rightAnchor().constraintEqualTo(below->rightAnchor()));
      on(button->heightAnchor().constraintEqualTo(below->heightAnchor()));
      on(button->bottomAnchor().constraintEqualTo(below->topAnchor(), -kButtonGap));
    }
    made << button;
  }
  // Needs at least one button, as last() is invalid on an empty list. showInViewController turns
  // an empty list away before it asks for the view.
  ui::Button* topMost = made.last();

  if (!m_detail.isEmpty()) {
    m_detailLabel = makeLabel(m_detail, style::kTextLightGrey);
    root->addSubview(m_detailLabel);
    on(m_detailLabel->leftAnchor().constraintEqualTo(topMost->leftAnchor()));
    on(m_detailLabel->rightAnchor().constraintEqualTo(topMost->rightAnchor()));
    on(m_detailLabel->bottomAnchor().constraintEqualTo(topMost->topAnchor(), -kDetailGap));
  }

  m_titleLabel = makeLabel(m_title, style::kTextBlack);
  root->addSubview(m_titleLabel);
  on(m_titleLabel->leftAnchor().constraintEqualTo(topMost->leftAnchor()));
  on(m_titleLabel->rightAnchor().constraintEqualTo(topMost->rightAnchor()));
  if (m_detailLabel)
    on(m_titleLabel->bottomAnchor().constraintEqualTo(m_detailLabel->topAnchor(), -kTitleGapOverDetail));
  else
    on(m_titleLabel->bottomAnchor().constraintEqualTo(topMost->topAnchor(), -kTitleGapOverButton));
  // With the title's top 20 below the root's bottom, the panel's top, 20 above the title, falls
  // exactly on that edge, so the panel has no height and everything else lies below the screen
  // area.
  m_hiddenTop = m_titleLabel->topAnchor().constraintEqualTo(root->bottomAnchor(), kHiddenTitleDrop);

  m_panel = new ui::View;
  m_panel->setBackgroundColor(style::kWhite);
  m_panel->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Index 0 puts the white panel behind the labels and buttons already added.
  root->insertSubview(m_panel, 0);
  on(m_panel->leftAnchor().constraintEqualTo(root->leftAnchor()));
  on(m_panel->rightAnchor().constraintEqualTo(root->rightAnchor()));
  on(m_panel->bottomAnchor().constraintEqualTo(root->bottomAnchor()));
  on(m_panel->topAnchor().constraintEqualTo(m_titleLabel->topAnchor(), -kPanelOverTitle));

  // The buttons were made from the bottom up; reversed, they match m_titles and m_actions, which
  // buttonDidClicked relies on.
  std::reverse(made.begin(), made.end());
  m_buttons = made;
}

void ZQConfirmActionController::hideContentView() {
  if (!m_shownBottom) return;
  // The old constraint goes off before the new one comes on, since both together would contradict
  // each other. Before viewDidLoad neither exists, hence the early return.
  m_shownBottom->setActive(false);
  m_hiddenTop->setActive(true);
}

void ZQConfirmActionController::showContentView() {
  if (!m_shownBottom) return;
  m_hiddenTop->setActive(false);
  m_shownBottom->setActive(true);
}

void ZQConfirmActionController::showInViewController(ui::ViewController* parent) {
  if (!parent) return;
  if (m_titles.isEmpty()) {
    // The labels hang on the buttons: without an action there is nothing to stand on.
    qCWarning(lcDialogs) << "a confirm panel without actions is not shown";
    return;
  }
  parent->addChildViewController(this);
  // Asking for the view loads it, and that fills m_buttons and the two constraints used below.
  ui::View* root = view();
  root->setFrame(parent->view()->bounds());
  parent->view()->addSubview(root);
  didMoveToParentViewController(parent);
  // Laying out the hidden place first gives the slide its starting point; without it there would
  // be nothing to move from.
  hideContentView();
  root->layoutIfNeeded();
  // The dark area takes the touches meanwhile (touchesBegan), so none reaches the screen.
  m_appearing = true;
  for (ui::Button* button : m_buttons) button->setUserInteractionEnabled(false);
  QPointer<ZQConfirmActionController> self(this);
  ui::Animator::animate(
      kDuration,
      [this, root] {
        root->setBackgroundColor(style::kDimOverlay);
        showContentView();
        // The layout has to happen inside the animated block, otherwise the swapped constraints
        // would take effect later, without movement.
        root->layoutIfNeeded();
      },
      [self](bool) {
        if (!self) return;
        self->m_appearing = false;
        for (ui::Button* button : self->m_buttons) button->setUserInteractionEnabled(true);
      });
}

void ZQConfirmActionController::buttonDidClicked(ui::Button* button) {
  const qsizetype i = m_buttons.indexOf(button);
  if (i < 0 || i >= m_actions.size()) return;
  // Any of the three callbacks may delete this controller, so self is tested after each before
  // members are used.
  QPointer<ZQConfirmActionController> self(this);
  const QString title = button->currentTitle();
  const Action action = m_actions[i];
  action(m_titles[i]);
  if (!self) return;
  if (m_didSelect) {
    // A block that dismisses the panel itself clears m_didSelect; the copy keeps the running
    // function alive.
    const DidSelect block = m_didSelect;
    block(i, title);
  }
  if (!self) return;
  if (ZQConfirmActionControllerDelegate* d = m_delegate.get()) d->zqConfirmActionController(this, i, title);
  if (self) dismissViewController();
}

void ZQConfirmActionController::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent*) {
  if (m_appearing) return;
  for (ui::Touch* touch : touches) {
    // Only a touch on the bare root view closes the panel; one on a button or the white panel
    // carries another view.
    if (touch->view == view()) {
      dismissViewController();
      return;
    }
  }
}

void ZQConfirmActionController::dismissViewController() { dismissViewControllerWithCompletion(nullptr); }

void ZQConfirmActionController::leaveParent() {
  // The order matters: the controller is told of the move first, its view goes next, and the
  // parent link is cut last.
  willMoveToParentViewController(nullptr);
  view()->removeFromSuperview();
  removeFromParentViewController();
}

void ZQConfirmActionController::dismissViewControllerWithCompletion(std::function<void(bool finished)> completion) {
  // Dropping the block releases what it captured, and a tap during the slide out no longer reaches
  // it.
  m_didSelect = nullptr;
  ui::View* root = view();
  QPointer<ZQConfirmActionController> self(this);
  ui::Animator::animate(
      kDuration,
      [this, root] {
        root->setBackgroundColor(style::kClear);
        hideContentView();
        root->layoutIfNeeded();
      },
      [self, completion](bool finished) {
        // The caller's completion runs even if the controller was destroyed during the animation.
        if (self) self->leaveParent();
        if (completion) completion(finished);
      });
}

void ZQConfirmActionController::dismissViewControllerWithOutAnimation() {
  m_didSelect = nullptr;
  leaveParent();
}

}  // namespace zq
