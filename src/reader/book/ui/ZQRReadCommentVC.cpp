/*
 * Runs the comment composer from opening to removal. show() loads the view, puts it on the key
 * window and gives the text view the focus; from then on the keyboard's notification, edits and
 * the send command's state drive it. layoutPanel turns m_textHeight and m_lift into frames, so a
 * change of text, font or keyboard updates one of them and lays out again. The return key hands
 * the text to the view model's command, and a successful end calls dismiss(), which fades the
 * screen out and deletes the composer.
 */
#include "reader/book/ui/ZQRReadCommentVC.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/ui/ZQReaderStyle.h"
#include "social/Comment.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// The box starts at 10 + 14 + 12.5 = 36.5, which leaves 20 of the 56.5 below it.
constexpr double kZQRReadCommentPanelChrome = 56.5;  // title, gaps and margins around the box
constexpr double kZQRReadCommentSide = 10;
constexpr double kZQRReadCommentTitleHeight = 14;
constexpr double kZQRReadCommentBoxTop = 12.5;
constexpr double kZQRReadCommentFontSize = style::kCalloutFontSize;
constexpr double kZQRReadCommentFade = 0.25;
const QString kZQRReadCommentPlaceholder = QStringLiteral("输入内容评论，最多168个字");
}  // namespace

ZQRReadCommentVC::ZQRReadCommentVC(std::shared_ptr<ZQRReadCommentVM> viewModel, QObject* parent)
    : ZQRBaseViewController(parent), m_viewModel(std::move(viewModel)) {}

// The observer added in viewDidLoad captures this, so it has to go before the object does.
ZQRReadCommentVC::~ZQRReadCommentVC() { NotificationCenter::defaultCenter().removeObserver(this); }

// Builds the views with starting colours and fonts; show() then applies the current appearance
// over them. The order of adding matters: the box lies lowest, the placeholder over it and the
// text view on top, clear so that both show through.
void ZQRReadCommentVC::viewDidLoad() {
  ZQRBaseViewController::viewDidLoad();
  setHideZqrNavigationBar(true);
  ui::View* root = view();
  root->setBackgroundColor(style::kClear);
  m_background = new ui::View;
  m_background->setBackgroundColor(zqrColor353535());
  root->addSubview(m_background);
  m_indicatorLabel = new ui::Label;
  m_indicatorLabel->setText(QStringLiteral("发表评论"));
  m_indicatorLabel->setTextColor(zqrColorBBBBBB());
  m_indicatorLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_background->addSubview(m_indicatorLabel);
  m_bgView = new ui::View;
  m_background->addSubview(m_bgView);
  m_placeHolderLabel = new ui::Label;
  m_placeHolderLabel->setText(kZQRReadCommentPlaceholder);
  m_placeHolderLabel->setFont(ui::TextMetrics::shared().font(kZQRReadCommentFontSize));
  m_placeHolderLabel->setTextColor(zqrColor777777());
  m_background->addSubview(m_placeHolderLabel);
  m_textView = new ui::TextView;
  m_textView->setFont(ui::TextMetrics::shared().font(kZQRReadCommentFontSize));
  m_textView->setReturnKeyType(ui::TextView::ReturnKey::Send);
  m_textView->setTextColor(zqrColorBBBBBB());
  m_textView->setTextContainerInset(ui::EdgeInsets{8, 10, 8, 10});
  m_textView->setBackgroundColor(style::kClear);
  m_textView->setScrollEnabled(false);
  m_textView->setKeyboardAppearance(m_viewModel && m_viewModel->isDarkStyle ? ui::TextView::KeyboardAppearance::Dark
                                                                             : ui::TextView::KeyboardAppearance::Default);
  m_textView->setDelegate(this, this);
  m_background->addSubview(m_textView);
  if (!m_viewModel || !m_viewModel->isDarkStyle) {
    m_bgView->setBackgroundColor(style::kWhite);
    m_bgView->layer().setBorderWidth(1);
    m_bgView->layer().setBorderColor(zqrColorD0D0D0());
  }

  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(ui::kKeyboardWillChangeFrameNotification),
                                                  nullptr, [this](const Notification& n) { keyBoardWillChangeFrame(n); });
  if (m_viewModel) {
    // The view model returns this same command on each call, so the one observed here is the one
    // the return key executes.
    const auto command = m_viewModel->sendCommentCommand();
    // The observer skips the value it finds. The send shows its outcome's message before it
    // clears `executing`, so the message comes first and the composer then closes; a send
    // that failed leaves it open with the comment, to be sent again or closed.
    std::weak_ptr<ZQRCommand> weakCommand = command;
    // The observer is held by the command's own state; a shared pointer caught in it would keep
    // the command alive in a cycle, hence the weak one.
    command->executing().observe(this, [this, weakCommand](const bool& executing, const bool&) {
      if (executing) {
        ui::ProgressHud::show(QStringLiteral("正在提交评论"));
        return;
      }
      const auto sent = weakCommand.lock();
      const ZQRCommand::Result result = sent ? sent->result().get() : nullptr;
      if (!result || !result->error) dismiss();
    });
  }
  m_textHeight = textViewContentHeight();
  layoutPanel();
}

// Needs the views made in viewDidLoad. A style without a font leaves the font set there. The text
// is measured again at the end because a new font changes its height.
void ZQRReadCommentVC::setupAppearance() {
  auto& appearance = ZQRUIAppearance::defaultAppearance();
  m_background->setBackgroundColor(appearance.readToolBarBGColor());
  const ZQRStyle title = appearance.readWriteCommentTitle();
  m_indicatorLabel->setTextColor(title.fColor);
  if (title.font) m_indicatorLabel->setFont(*title.font);
  const ZQRStyle content = appearance.readWriteCommentContent();
  m_textView->setTextColor(content.fColor);
  if (content.font) m_textView->setFont(*content.font);
  m_bgView->setBackgroundColor(content.bgColor);
  const ZQRStyle hint = appearance.readWriteCommentHint();
  m_placeHolderLabel->setTextColor(hint.fColor);
  if (hint.font) m_placeHolderLabel->setFont(*hint.font);
  updateBackgroundAndtextViewHeightIfNeeded();
}

// Does nothing without a key window. view() builds the views on first use, before the frame, the
// appearance and the focus need them.
void ZQRReadCommentVC::show() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  ui::View* root = view();
  root->setFrame(window->bounds());
  window->addSubview(root);
  window->bringSubviewToFront(root);
  if (ui::ViewController* host = ui::ViewController::rootViewController(window)) {
    host->addChildViewController(this);
    didMoveToParentViewController(host);
  }
  setupAppearance();
  layoutPanel();
  ui::Animator::animate(kZQRReadCommentFade, [root] { root->setBackgroundColor(style::reader::kCommentVeil); });
  // Comes last, so that the panel already stands at the bottom when the keyboard's notification
  // lifts it.
  m_textView->becomeFirstResponder();
}

// Can be reached from the send's end, a touch or a text that is too long, also while the fade
// runs. The flag lets only the first call through and is set before anything that could call back.
void ZQRReadCommentVC::dismiss() {
  if (m_dismissed) return;
  m_dismissed = true;
  m_textView->resignFirstResponder();
  // The composer can be destroyed during the fade; the completion then finds a null pointer and
  // stops.
  QPointer<ZQRReadCommentVC> self(this);
  ui::View* root = view();
  ui::Animator::animate(
      kZQRReadCommentFade, [root] { root->setBackgroundColor(style::kClear); },
      [self](bool) {
        if (!self) return;
        self->view()->removeFromSuperview();
        if (self->parentViewController()) {
          self->willMoveToParentViewController(nullptr);
          self->removeFromParentViewController();
        }
        // Every opening makes a new composer; a closed one goes.
        self->deleteLater();
      });
}

double ZQRReadCommentVC::textViewContentHeight() const {
  // The height the box needs for its text at its width, with no limit.
  m_textView->layoutIfNeeded();
  return m_textView->contentSize().height();
}

void ZQRReadCommentVC::updateBackgroundAndtextViewHeightIfNeeded() {
  m_textHeight = textViewContentHeight();
  layoutPanel();
}

// Places the panel from m_textHeight and m_lift. In a view 375 wide and 667 high, with a text 35
// high and no lift, the panel is 91.5 high with its top at 575.5; a lift of 250 moves the top to
// 325.5.
void ZQRReadCommentVC::layoutPanel() {
  const QRectF bounds = view()->bounds();
  const double panelHeight = kZQRReadCommentPanelChrome + m_textHeight;
  m_background->setFrame(QRectF(0, bounds.height() - panelHeight - m_lift, bounds.width(), panelHeight));
  m_indicatorLabel->setFrame(QRectF(kZQRReadCommentSide, kZQRReadCommentSide, bounds.width() - 2 * kZQRReadCommentSide,
                                    kZQRReadCommentTitleHeight));
  const QRectF box(kZQRReadCommentSide, kZQRReadCommentSide + kZQRReadCommentTitleHeight + kZQRReadCommentBoxTop,
                   bounds.width() - 2 * kZQRReadCommentSide, m_textHeight);
  // A new width wraps the text anew, so the width is set first, the height measured at it and the
  // layout started again. The second pass finds the widths equal and goes on, which ends the
  // recursion.
  if (m_textView->frame().width() != box.width()) {
    m_textView->setFrame(box);
    m_textHeight = textViewContentHeight();
    return layoutPanel();
  }
  m_textView->setFrame(box);
  m_bgView->setFrame(box);
  const double placeholderLeft = box.left() + m_textView->textContainerInset().left + 5;
  m_placeHolderLabel->setFrame(QRectF(placeholderLeft, box.top(), box.right() - placeholderLeft, box.height()));
}

void ZQRReadCommentVC::keyBoardWillChangeFrame(const Notification& notification) {
  if (!notification.userInfo || !isViewLoaded()) return;
  const QVariantMap& info = *notification.userInfo;
  const double duration = info.value(QString::fromLatin1(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  // Comparable with the view's height because show() gives the view the whole window. With a
  // height of 667 and a keyboard top at 409 the offset is −258 and the lift 258.
  const QRectF end = info.value(QString::fromLatin1(ui::kKeyboardFrameEndUserInfoKey)).toRectF();
  // Negative while the keyboard covers the bottom of the screen, 0 once it has gone.
  const double offset = std::min(0.0, end.top() - view()->bounds().height());
  // Settles the frames at the present lift first, so the animation covers the keyboard's move and
  // nothing else.
  layoutPanel();
  QPointer<ZQRReadCommentVC> self(this);
  ui::Animator::animate(duration, [self, offset] {
    if (!self) return;
    self->m_lift = -offset;
    self->layoutPanel();
  });
}

// One touch inside the box is enough to keep the composer open; the panel's title and margins
// count as outside.
void ZQRReadCommentVC::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  Q_UNUSED(event);
  for (const ui::Touch* touch : touches) {
    if (m_bgView->bounds().contains(touch->locationInView(m_bgView))) return;
  }
  dismiss();
}

bool ZQRReadCommentVC::textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) {
  Q_UNUSED(start);
  Q_UNUSED(length);
  // The return key arrives as a replacement of exactly one newline; pasted text that merely
  // contains one is let in as an edit. From here on each path returns false, so the return key
  // adds no line to the comment.
  if (replacement != QLatin1String("\n")) return true;
  const QString text = textView->text();
  if (const auto emoji = checkComment(text)) {
    showAlert(*emoji);
    return false;
  }
  if (const auto invalid = validateComment(text)) {
    ui::ProgressHud::showError(*invalid);
    return false;
  }
  m_textView->resignFirstResponder();
  // The text stays in the box, which is what lets a failed send be tried again.
  if (m_viewModel) m_viewModel->sendCommentCommand()->execute(text);
  return false;
}

void ZQRReadCommentVC::textViewDidChange(ui::TextView* textView) {
  updateBackgroundAndtextViewHeightIfNeeded();
  m_placeHolderLabel->setHidden(!textView->text().isEmpty());
  if (const auto tooLong = validateCommentLength(textView->text())) {
    dismiss();
    // dismiss() starts the fade and leaves deletion for later, so this object is still there to
    // show the alert. A ZQTranslucenceView already last on the window counts as an alert on
    // screen, and no second one is stacked on it.
    ui::Window* window = ui::Window::keyWindow();
    const bool overlayOnTop =
        window && !window->subviews().isEmpty() && qobject_cast<ZQTranslucenceView*>(window->subviews().last());
    if (!overlayOnTop) showAlert(*tooLong);
  }
}

// Overlay and alert are built from the message and a rectangle alone, so they hold no pointer to a
// composer that is closing. The view's bounds stand in when there is no key window.
void ZQRReadCommentVC::showAlert(const QString& message) {
  const QRectF screen = ui::Window::keyWindow() ? ui::Window::keyWindow()->bounds() : view()->bounds();
  auto* overlay = new ZQTranslucenceView(screen);
  overlay->setBackgroundAlpha(0);
  overlay->showView(new ZQAlertView(QStringLiteral("提示"), message, {QStringLiteral("知道了")}, nullptr), 0);
}

}  // namespace zq
