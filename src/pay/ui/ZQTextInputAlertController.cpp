/*
 * Shows a one-line text input card over a host controller and hands the text to a block and then
 * to a delegate. showInViewController makes the pop-up a child of the host, which builds the view,
 * and fades it in. Keyboard notifications move the card by changing one kept constraint. The
 * confirm button, the close button and a touch on the dim layer end in the same animated
 * dismissal, and both that and the unanimated one finish in leaveHost, which detaches the pop-up
 * and schedules its deletion. Callers must therefore not use the object after it has closed.
 */
#include "pay/ui/ZQTextInputAlertController.h"

#include "app/ZQTools.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
constexpr double kTextInputFadeDuration = 0.25;
constexpr double kTextInputCloseOffset = 2.5;
constexpr double kTextInputTitleCenter = 22.5;
constexpr double kTextInputSeparatorTop = 45;
constexpr double kTextInputBoxGap = 16;
constexpr double kTextInputBoxWidth = 260;
constexpr double kTextInputBoxHeight = 40;
constexpr double kTextInputFieldInset = 20;
constexpr double kTextInputConfirmGap = 15;

void textInputOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }
}  // namespace

ZQTextInputAlertController::ZQTextInputAlertController(QObject* parent)
    : ViewController(parent),
      m_alertTitle(QStringLiteral("自定义打赏金额")),
      m_inputPlaceHolder(QStringLiteral("请输入打赏金额")) {}

// Parented to the controller at first, because it may be asked for before there is a view;
// viewDidLoad later puts this same field into the box, with whatever the host has set on it.
ui::TextField* ZQTextInputAlertController::textFeild() {
  if (!m_textFeild) {
    m_textFeild = new ui::TextField(this);
    m_textFeild->setReturnKeyType(ui::TextField::ReturnKey::Done);
  }
  return m_textFeild;
}

void ZQTextInputAlertController::viewDidLoad() {
  ViewController::viewDidLoad();
  registerCommonArt();
  ui::View* root = view();
  root->setBackgroundColor(style::kDimOverlay);

  m_containerView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("pic_popup_bg_reward_encourage")));
  // The field and the confirm button live inside this image view, so it has to accept touches for
  // them to be reachable.
  m_containerView->setUserInteractionEnabled(true);
  m_containerView->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_containerView);
  textInputOn(m_containerView->centerXAnchor().constraintEqualTo(root->centerXAnchor()));
  // The one constraint that is kept: moveCard changes its constant to lift and lower the card. The
  // close button is tied to the card's edges and the other parts lie inside the card, so they all
  // follow.
  m_cardCenterY = m_containerView->centerYAnchor().constraintEqualTo(root->centerYAnchor());
  textInputOn(m_cardCenterY);
  textInputOn(m_containerView->widthAnchor().constraintEqualToConstant(kCardWidth));
  textInputOn(m_containerView->heightAnchor().constraintEqualToConstant(kCardHeight));

  m_dismissButton = new ui::Button(ui::Button::Type::Custom);
  m_dismissButton->setImage(ui::ImageStore::named(QStringLiteral("icon_close_popup_reward_encourage")));
  m_dismissButton->setAccessibilityLabel(QStringLiteral("关闭"));
  m_dismissButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Added to the root and not to the card, since its centre lies 2.5 inside the card's top right
  // corner and the button reaches beyond the card's edges.
  root->addSubview(m_dismissButton);
  textInputOn(m_dismissButton->centerXAnchor().constraintEqualTo(m_containerView->rightAnchor(), -kTextInputCloseOffset));
  textInputOn(m_dismissButton->centerYAnchor().constraintEqualTo(m_containerView->topAnchor(), kTextInputCloseOffset));
  m_dismissButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { dismissViewController(); });

  m_titleLabel = new ui::Label(m_alertTitle);
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_titleLabel->setTextColor(style::kTextBlack);
  m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_containerView->addSubview(m_titleLabel);
  textInputOn(m_titleLabel->centerXAnchor().constraintEqualTo(m_containerView->centerXAnchor()));
  textInputOn(m_titleLabel->centerYAnchor().constraintEqualTo(m_containerView->topAnchor(), kTextInputTitleCenter));

  auto* separator = new ui::View;
  separator->setBackgroundColor(style::kSeparator);
  separator->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_containerView->addSubview(separator);
  textInputOn(separator->leftAnchor().constraintEqualTo(m_containerView->leftAnchor()));
  textInputOn(separator->rightAnchor().constraintEqualTo(m_containerView->rightAnchor()));
  textInputOn(separator->topAnchor().constraintEqualTo(m_containerView->topAnchor(), kTextInputSeparatorTop));
  textInputOn(separator->heightAnchor().constraintEqualToConstant(ZQTools::lineWidthBaseDevice()));

  auto* box = new ui::View;
  box->layer().setCornerRadius(8);
  box->layer().setBorderWidth(1);
  box->layer().setBorderColor(style::kBorderGrey);
  box->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_containerView->addSubview(box);
  textInputOn(box->centerXAnchor().constraintEqualTo(m_containerView->centerXAnchor()));
  textInputOn(box->topAnchor().constraintEqualTo(separator->bottomAnchor(), kTextInputBoxGap));
  textInputOn(box->widthAnchor().constraintEqualToConstant(kTextInputBoxWidth));
  textInputOn(box->heightAnchor().constraintEqualToConstant(kTextInputBoxHeight));

  // Font, colour and placeholder are set here, so values the host gave the field for these earlier
  // are replaced; the placeholder has to come through setInputPlaceHolder.
  ui::TextField* field = textFeild();
  field->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  field->setTextColor(style::kTextBlack);
  field->setPlaceholder(m_inputPlaceHolder);
  field->setPlaceholderColor(style::kPlaceholderGrey);
  field->setTranslatesAutoresizingMaskIntoConstraints(false);
  box->addSubview(field);
  textInputOn(field->topAnchor().constraintEqualTo(box->topAnchor()));
  textInputOn(field->bottomAnchor().constraintEqualTo(box->bottomAnchor()));
  textInputOn(field->leftAnchor().constraintEqualTo(box->leftAnchor(), kTextInputFieldInset));
  textInputOn(field->rightAnchor().constraintEqualTo(box->rightAnchor(), -kTextInputFieldInset));

  m_confirmButton = new ui::Button(ui::Button::Type::Custom);
  m_confirmButton->setBackgroundColor(style::kOrange);
  m_confirmButton->layer().setCornerRadius(4);
  m_confirmButton->setClipsToBounds(true);
  m_confirmButton->setTitle(QStringLiteral("确定"));
  m_confirmButton->setTitleColor(style::kWhite);
  m_confirmButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_confirmButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_containerView->addSubview(m_confirmButton);
  textInputOn(m_confirmButton->topAnchor().constraintEqualTo(box->bottomAnchor(), kTextInputConfirmGap));
  textInputOn(m_confirmButton->centerXAnchor().constraintEqualTo(m_containerView->centerXAnchor()));
  // Size follows the input box, so a change to the box constants resizes the button as well.
  textInputOn(m_confirmButton->widthAnchor().constraintEqualTo(box->widthAnchor()));
  textInputOn(m_confirmButton->heightAnchor().constraintEqualTo(box->heightAnchor()));
  m_confirmButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { confirmButtonDidClicked(); });

  // Registered while the view is being built, which is before the field can take the focus, so the
  // first keyboard to appear already lifts the card.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillShowNotification), nullptr,
                     [this](const Notification& n) { keyboardWillShow(n); });
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillHideNotification), nullptr,
                     [this](const Notification& n) { keyboardWillHide(n); });
}

// Zero until viewDidLoad has made the constraint.
double ZQTextInputAlertController::cardCenterYOffset() const { return m_cardCenterY ? m_cardCenterY->constant() : 0; }

// Moves the card in step with the keyboard by using the duration from the notification; without
// userInfo the duration is 0. Does nothing before the view is built.
void ZQTextInputAlertController::moveCard(const Notification& notification, double offset) {
  if (!m_containerView || !m_cardCenterY) return;
  const double duration = notification.userInfo
                              ? notification.userInfo->value(QString::fromLatin1(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble()
                              : 0;
  ui::View* host = m_containerView->superview();
  // Settles any pending layout first, so that the animation covers only the change of the
  // constant. The second call, inside the animation, is what turns the new constant into a moving
  // frame.
  if (host) host->layoutIfNeeded();
  ui::Animator::animate(duration, [this, host, offset] {
    m_cardCenterY->setConstant(offset);
    if (host) host->layoutIfNeeded();
  });
}

void ZQTextInputAlertController::keyboardWillShow(const Notification& notification) {
  // Negative is up: in a root view 667 high the card's centre goes from 333.5 to 243.5 and its top
  // edge from 247.25 to 157.25.
  moveCard(notification, -kKeyboardLift);
}

void ZQTextInputAlertController::keyboardWillHide(const Notification& notification) { moveCard(notification, 0); }

void ZQTextInputAlertController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  textFeild()->becomeFirstResponder();
}

// The order is that of view controller containment: add the child, add its view, then report the
// move; leaveHost undoes it in reverse. The first view() call runs viewDidLoad, so title and
// placeholder must be set before this. A null host is ignored.
void ZQTextInputAlertController::showInViewController(ui::ViewController* host) {
  if (!host) return;
  host->addChildViewController(this);
  ui::View* root = view();
  root->setFrame(host->view()->bounds());
  host->view()->addSubview(root);
  didMoveToParentViewController(host);
  // Starts transparent so that the animation has something to fade from.
  root->setAlpha(0);
  ui::Animator::animate(kTextInputFadeDuration, [root] { root->setAlpha(1); });
  // A host that is not on screen sends no appearance: the field takes the focus here.
  if (!isVisible() && root->window()) textFeild()->becomeFirstResponder();
}

void ZQTextInputAlertController::endEditing() {
  // Asks the member and not textFeild(), so that closing never creates a field merely to take the
  // focus from it.
  if (m_textFeild && m_textFeild->isFirstResponder()) m_textFeild->resignFirstResponder();
}

// Delivers the text to the block first and the delegate second, then closes. Either of them may
// destroy the pop-up, which is why the weak pointer is tested after each.
void ZQTextInputAlertController::confirmButtonDidClicked() {
  endEditing();
  const QString text = m_textFeild ? m_textFeild->text() : QString();
  // Receivers get an empty string and never a null one.
  const QString typed = text.isNull() ? QString(QLatin1String("")) : text;
  QPointer<ZQTextInputAlertController> self(this);
  if (m_confirmInputBlock) {
    // Runs a copy, because the block may itself dismiss the pop-up, and dismissing clears
    // m_confirmInputBlock while the function would still be running.
    const ConfirmInput block = m_confirmInputBlock;
    block(typed);
  }
  if (!self) return;
  if (ZQTextInputAlertControllerDelegate* d = m_delegate.get()) d->zqTextInputAlertController(this, typed);
  if (!self) return;
  dismissViewController();
}

void ZQTextInputAlertController::leaveHost() {
  willMoveToParentViewController(nullptr);
  view()->removeFromSuperview();
  removeFromParentViewController();
  // Nothing keeps the pop-up once it has left its host.
  deleteLater();
}

// Fades the view out and then leaves the host. The completion receives the animation's finished
// flag and is called even if the pop-up has been destroyed in the meantime.
void ZQTextInputAlertController::dismissViewControllerWithCompletion(std::function<void(bool finished)> completion) {
  // Releases what the block captured and keeps a confirm tap during the fade from running it
  // again.
  m_confirmInputBlock = nullptr;
  endEditing();
  ui::View* root = view();
  QPointer<ZQTextInputAlertController> self(this);
  ui::Animator::animate(kTextInputFadeDuration, [root] { root->setAlpha(0); }, [self, completion](bool finished) {
    // Dismissals can overlap, for instance when the confirm block closes the pop-up and
    // confirmButtonDidClicked then does so too. The first to finish removes the parent, and the
    // later one finds none and skips leaveHost.
    if (self && self->parentViewController()) self->leaveHost();
    if (completion) completion(finished);
  });
}

void ZQTextInputAlertController::dismissViewControllerWithOutAnimation() {
  m_confirmInputBlock = nullptr;
  endEditing();
  // Without a host there is nothing to leave, and the object is then not scheduled for deletion
  // either.
  if (parentViewController()) leaveHost();
}

void ZQTextInputAlertController::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent*) {
  for (ui::Touch* touch : touches) {
    // Only a touch whose own view is the root counts as the dim layer; touches on the card or its
    // controls carry a different view. One match is enough, so the remaining touches are not
    // looked at.
    if (touch->view == view()) {
      endEditing();
      dismissViewController();
      return;
    }
  }
}

}  // namespace zq
