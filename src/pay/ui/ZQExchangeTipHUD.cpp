/*
 * Runs a confirmation pop-up in two stages: the factory stores the texts, a target and an action,
 * and show loads the view, which creates the labels and the button that those texts are copied
 * into. The close button, a tap on the veil and the bottom button all end in dismiss, whose flag
 * lets the fade-out run once. The bottom button also runs the action if the target was alive at
 * the tap. The object deletes itself, so a raw pointer to it must not be used past the dismissal.
 */
#include "pay/ui/ZQExchangeTipHUD.h"

#include "pay/ui/ZQMissionsArt.h"
#include "pay/ui/ZQPayStyle.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"

namespace zq {

namespace {
}  // namespace

ZQExchangeTipHUD::ZQExchangeTipHUD(QObject* parent) : ZQBaseVC(parent) { registerMissionsArt(); }

// Allocated without a parent, so the caller has to follow with show: from there the object is
// deleted either at once, when there is no key window, or after dismiss.
ZQExchangeTipHUD* ZQExchangeTipHUD::tipHUDWithTitle(const QString& title, const QString& message,
                                                    const QString& subMessage, const QString& buttonTitle,
                                                    QObject* target, std::function<void()> action) {
  auto* hud = new ZQExchangeTipHUD;
  hud->m_titleText = title;
  hud->m_messageText = message;
  hud->m_subMessageText = subMessage;
  hud->m_buttonTitle = buttonTitle;
  hud->m_target = target;
  hud->m_action = std::move(action);
  return hud;
}

void ZQExchangeTipHUD::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  createSubViews();
  becomeFirstResponder();
}

void ZQExchangeTipHUD::createSubViews() {
  auto& metrics = ui::TextMetrics::shared();
  ui::View* root = view();
  root->setBackgroundColor(style::pay::kTipVeil);
  root->setUserInteractionEnabled(true);
  m_tapGesture = new ui::TapGestureRecognizer(root);
  m_tapGesture->shouldBegin = [this](ui::GestureRecognizer* g) { return tapIsOutsideDialog(g); };
  m_tapGesture->addTarget([this](ui::GestureRecognizer*) { dismiss(); });
  root->addGestureRecognizer(m_tapGesture);

  // Centred in the bounds the root has while loading: a 375 by 667 root puts the dialog at x 36.5,
  // y 242.
  const QRectF b = root->bounds();
  m_dialog = new ZQDialogImageView(QRectF((b.width() - kDialogWidth) / 2, (b.height() - kDialogHeight) / 2,
                                          kDialogWidth, kDialogHeight));
  m_dialog->setImage(ui::ImageStore::named(QStringLiteral("pic_popup_bg_reward_encourage")));
  m_dialog->setUserInteractionEnabled(true);
  m_dialog->closeButton()->setImage(ui::ImageStore::named(QStringLiteral("icon_close_popup_reward_encourage")),
                                    ui::StateNormal);
  m_dialog->closeButton()->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { dismiss(); });
  root->addSubview(m_dialog);

  auto* line = new ui::View(QRectF(0, 45, kDialogWidth, 0.5));
  line->setBackgroundColor(style::kHairline);
  m_dialog->addSubview(line);

  const auto label = [this](double size, const QColor& colour) {
    auto* l = new ui::Label;
    l->setFont(ui::TextMetrics::shared().font(size));
    l->setTextColor(colour);
    l->setTextAlignment(ui::TextAlignment::Center);
    m_dialog->addSubview(l);
    return l;
  };
  m_titleLabel = label(style::kCalloutFontSize, style::kTextBlack);
  m_titleLabel->setFrame(QRectF(0, 0, kDialogWidth, 45));
  m_message = label(style::kBodyFontSize, style::kTextBlack);
  const double messageHeight = metrics.lineHeight(m_message->font());
  m_message->setFrame(QRectF(0, m_titleLabel->frame().bottom() + 26, kDialogWidth, messageHeight));

  m_bottomButton = new ui::Button;
  m_bottomButton->titleLabel()->setFont(metrics.font(style::kHeadlineFontSize));
  m_bottomButton->setTitleColor(style::kWhite, ui::StateNormal);
  m_bottomButton->setBackgroundColor(style::kOrange);
  m_bottomButton->layer().setCornerRadius(4);
  m_bottomButton->setClipsToBounds(true);
  // Measured from the bottom edge: 183 − 15 − 40 puts the top at 128, and 21 on each side leaves a
  // width of 260.
  m_bottomButton->setFrame(QRectF(21, kDialogHeight - 15 - 40, kDialogWidth - 42, 40));
  m_bottomButton->addTarget(this, ui::TouchUpInside, [this](ui::Control* c) {
    onBottomButtonTap(qobject_cast<ui::Button*>(c));
  });
  m_dialog->addSubview(m_bottomButton);

  // Comes after the button because its frame hangs on the button's top: 128 − 15 − 16 = 97.
  m_subMessage = label(style::kBodyFontSize, style::kTextGrey);
  m_subMessage->setFrame(QRectF(0, m_bottomButton->frame().top() - 15 - 16, kDialogWidth, 16));
}

// The hit test runs in the dialog's own coordinates. With no dialog or no gesture the tap counts
// as outside.
bool ZQExchangeTipHUD::tapIsOutsideDialog(ui::GestureRecognizer* gesture) const {
  if (!m_dialog || !gesture) return true;
  return m_dialog->hitTest(gesture->locationInView(m_dialog), nullptr) == nullptr;
}

void ZQExchangeTipHUD::show() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) {
    deleteLater();
    return;
  }
  ui::View* root = view();
  root->setFrame(window->bounds());
  window->addSubview(root);
  // The labels exist only once the view has loaded, so the texts wait as strings until here.
  m_titleLabel->setText(m_titleText);
  m_message->setText(m_messageText);
  m_subMessage->setText(m_subMessageText);
  m_bottomButton->setTitle(m_buttonTitle, ui::StateNormal);
  root->setAlpha(0);
  ui::Animator::animate(kFadeDuration, [root] { root->setAlpha(1); });
}

void ZQExchangeTipHUD::dismiss() {
  // A second call during the fade must not start another animation and another deletion.
  if (m_dismissing) return;
  m_dismissing = true;
  ui::View* root = view();
  root->setUserInteractionEnabled(false);
  QPointer<ZQExchangeTipHUD> self(this);
  ui::Animator::animate(kFadeDuration, [root] { root->setAlpha(0); }, [self](bool) {
    if (!self) return;
    self->view()->removeFromSuperview();
    // Nobody keeps the pop-up: it goes once it is off the window.
    self->deleteLater();
  });
}

void ZQExchangeTipHUD::onBottomButtonTap(ui::Button*) {
  if (m_dismissing) return;
  // Action and target are read before dismiss starts the teardown; the action then runs at once,
  // while the pop-up is still fading. After the close button the flag is already set, and a tap
  // here runs nothing.
  const std::function<void()> action = m_action;
  const bool hasTarget = m_target;
  dismiss();
  if (hasTarget && action) action();
}

}  // namespace zq
