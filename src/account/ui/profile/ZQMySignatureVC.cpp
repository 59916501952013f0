/*
 * Edits the signature in a text view with a live counter and a hint shown while the text is empty.
 * viewDidLoad() takes the starting text from the active user, viewWillAppear() puts it on screen,
 * and each edit then passes through textViewDidChange(), which enforces the length limit and
 * refreshes the counter. Confirming checks the text again, sends it, and on success updates the
 * active user, the database and the editor. The length before the last edit is shared state: it
 * decides how far an oversized text is cut back.
 */
#include "account/ui/profile/ZQMySignatureVC.h"

#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "data/ZQDBManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
const QString kMySignatureVCNotFilled = QStringLiteral("尚未填写");
const QString kHint = QStringLiteral("请输入个性签名");
const QString kTooLong = QStringLiteral("个性签名超过限定长度！");
constexpr double kSide = 6, kTop = 7, kInputHeight = 154;
constexpr double kCounterW = 24, kCounterH = 12, kCounterRight = 36, kCounterAboveBottom = 20;

void tip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); }

// The first `length` units of `text`, one fewer when the cut would split a surrogate pair.
QString cutAt(const QString& text, int length) {
  if (length <= 0) return QString();
  if (length >= text.size()) return text;
  // If units 4 and 5 of the text form one emoji, a cut at 5 becomes a cut at 4, so no half
  // character remains.
  if (text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate()) --length;
  return text.left(length);
}
}  // namespace

ZQMySignatureVC::ZQMySignatureVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("个性签名")); }

void ZQMySignatureVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  const auto user = ZQUserManager::shareUserManager().activeUser();
  const QString sign = user ? user->desrc : QString();
  // A missing signature is replaced by the "not filled" text, which viewWillAppear() recognises
  // and answers with the hint instead of showing it as content.
  m_firstComeingSign = ZQPersonalInfoVC::isMissingValue(sign) ? kMySignatureVCNotFilled : sign;
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("个性签名"));
  setBackBarButtonItemWithTarget(this, this, [this] { didBackBarButonItem(); });
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("确定"), this, [this] { didClickRightButtonItem(); });
  createInput();
  bringNavigationBarToFront(this);
}

void ZQMySignatureVC::createInput() {
  // The accessors call this too, possibly before viewDidLoad(). The three views are created
  // together, so checking one is enough.
  if (m_textView) return;
  const QRectF bounds = view()->bounds();
  const double top = customBarHeight() + kTop;
  m_textView = new ui::TextView;
  m_textView->setFrame(QRectF(kSide, top, bounds.width() - 2 * kSide, kInputHeight));
  m_textView->setBackgroundColor(style::kWhite);
  m_textView->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_textView->setReturnKeyType(ui::TextView::ReturnKey::Done);
  m_textView->setDelegate(this, this);
  view()->addSubview(m_textView);

  m_lengthLabel = new ui::Label;
  // Lies over the lower right corner of the input. With a width of 320 it spans x 284 to 308, and
  // its bottom edge is 8 points above the input's.
  m_lengthLabel->setFrame(QRectF(bounds.width() - kCounterRight, top + kInputHeight - kCounterAboveBottom, kCounterW,
                                 kCounterH));
  m_lengthLabel->setBackgroundColor(style::kWhite);
  m_lengthLabel->setTextColor(style::kTextGrey);
  m_lengthLabel->setTextAlignment(ui::TextAlignment::Right);
  m_lengthLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_lengthLabel->setText(QString::number(kMaxLength));
  view()->addSubview(m_lengthLabel);

  m_placeholderLabel = new ui::Label;
  // Relative to the text view, which is its parent, unlike the counter's frame.
  m_placeholderLabel->setFrame(QRectF(10, 10, 140, 15));
  m_placeholderLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_placeholderLabel->setTextColor(style::kPlaceholderGrey);
  m_placeholderLabel->setBackgroundColor(style::kClear);
  m_textView->addSubview(m_placeholderLabel);
}

ui::TextView* ZQMySignatureVC::textView() {
  createInput();
  return m_textView;
}

ui::Label* ZQMySignatureVC::lengthLabel() {
  createInput();
  return m_lengthLabel;
}

ui::Label* ZQMySignatureVC::placeholderLabel() {
  createInput();
  return m_placeholderLabel;
}

void ZQMySignatureVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (m_firstComeingSign == kMySignatureVCNotFilled) {
    placeholderLabel()->setHidden(false);
    placeholderLabel()->setText(kHint);
  } else {
    placeholderLabel()->setHidden(true);
    textView()->setText(m_firstComeingSign);
    showRemaining();
  }
  // The baseline for the first edit; without it textViewDidChange() would compare with a length
  // that does not belong to the text shown.
  m_oldTextLength = int(textView()->text().size());
}

void ZQMySignatureVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  textView()->becomeFirstResponder();
}

void ZQMySignatureVC::showRemaining() {
  // A stored signature may exceed the limit: 60 units would leave -10, which is shown as 0.
  const qsizetype left = kMaxLength - textView()->text().size();
  lengthLabel()->setText(QString::number(qMax<qsizetype>(0, left)));
}

// Refuses growth past the limit by cutting back to the previous length, not to the limit. With 48
// units present and 5 typed at the end, 53 is cut to 48; pasting 60 into an empty view leaves it
// empty.
void ZQMySignatureVC::textViewDidChange(ui::TextView* view) {
  const QString text = view->text();
  const int length = int(text.size());
  // While an input method is still composing, the text may run over the limit for a moment;
  // cutting it then would disturb unfinished input such as pinyin.
  const bool composing = view->markedTextRange().first >= 0;
  if (length > kMaxLength && !composing) {
    // An oversized text that got shorter is left alone, so going from 60 to 59 is accepted and the
    // user can delete down to the limit.
    if (m_oldTextLength <= length) {
      view->setText(cutAt(text, m_oldTextLength));
      view->resignFirstResponder();
      tip(kTooLong);
    }
    // Read back from the view, because cutAt() may have dropped one unit more than asked.
    m_oldTextLength = int(view->text().size());
  } else {
    m_oldTextLength = length;
    placeholderLabel()->setHidden(!text.isEmpty());
  }
  showRemaining();
}

bool ZQMySignatureVC::textViewShouldChangeText(ui::TextView* view, int, int, const QString& replacement) {
  // The Done key arrives as a lone newline; it closes the keyboard and is not inserted. Longer
  // text that merely contains a newline passes.
  if (replacement == QLatin1String("\n")) {
    view->resignFirstResponder();
    return false;
  }
  return true;
}

void ZQMySignatureVC::didBackBarButonItem() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQMySignatureVC::didClickRightButtonItem() {
  const QString text = textView()->text();
  // Compared with the text the screen was loaded with, so an unedited signature causes no request.
  if (text == m_firstComeingSign) {
    tip(QStringLiteral("个性签名跟原来的一样"));
    textView()->resignFirstResponder();
    return;
  }
  // Needed despite the check while typing: textViewDidChange() lets text stay oversized during
  // composition and while it is being shortened.
  if (text.size() > kMaxLength) {
    tip(kTooLong);
    textView()->resignFirstResponder();
    return;
  }
  textView()->resignFirstResponder();
  QPointer<ZQPersonalInfoVC> editor(ZQPersonalInfoVC::editorOnStack(navigationController()));
  if (!editor) return;
  ZQUser request;
  request.setDesrc(text);
  ui::ProgressHud::show(QStringLiteral("正在修改.."));
  QPointer<ZQMySignatureVC> self(this);
  // The success callback holds its own copy of the text and a guarded editor pointer, so it does
  // not rely on this screen still existing. It looks up the active user when the reply arrives. A
  // failure only shows the message and pops nothing, so the typed text stays for another try.
  ZQAccountOperations::shareDataManger().editUserDescriptionWithUser(
      request,
      [editor, text](bool) {
        ui::ProgressHud::dismiss();
        tip(QStringLiteral("修改成功"));
        if (const auto active = ZQUserManager::shareUserManager().activeUser()) {
          active->setDesrc(text);
          ZQDBManager::shareDBManager().modifyUser(*active, 0);
        }
        // Comes after the active user has taken the new text, as does the notification, so whoever
        // reads the user in response finds the new signature.
        if (editor) editor->updateShowUser();
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
        // Checked again, because the redraw and the notification have run other code since the
        // first check.
        if (editor)
          if (ui::NavigationController* stack = editor->navigationController()) stack->popToViewController(editor, true);
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        tip(error ? error->errorMessage() : QString());
      });
}

}  // namespace zq
