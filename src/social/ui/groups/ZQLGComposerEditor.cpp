/*
 * Builds and runs the text area of a composer as a plain struct of view pointers. make creates the
 * views inside a parent; the text view's delegate is then expected to pass its events to
 * textDidChange, shouldChangeText and limitReached. The struct owns nothing, so its copies all
 * point to the same views and are usable while those views live.
 */
#include "social/ui/groups/ZQLGComposerEditor.h"

#include "API/ZQError.h"
#include "API/ZQRequest.h"
#include <QPointer>
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/share/ZQShareBar.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
}  // namespace

ZQLGComposerEditor ZQLGComposerEditor::make(ui::View* parent, ui::TextViewDelegate* delegate, QObject* owner,
                                            double top, double width, const QRectF& counterFrame,
                                            const QColor& counterBackground, const QString& placeholder,
                                            int maxLength) {
  ZQLGComposerEditor e;
  e.maxLength = maxLength;
  e.panel = new ui::View(QRectF(0, top, width, 160));
  // Panel, editor and counter are siblings, so `counterFrame` is in the parent's coordinates,
  // whereas the hint is a child of the editor.
  e.panel->setBackgroundColor(style::kWhite);
  parent->addSubview(e.panel);

  e.textView = new ui::TextView;
  e.textView->setFrame(QRectF(0, top, width, 140));
  e.textView->setBackgroundColor(style::kWhite);
  e.textView->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  e.textView->setReturnKeyType(ui::TextView::ReturnKey::Done);
  e.textView->setDelegate(delegate, owner);
  e.textView->setMaxLength(maxLength);
  parent->addSubview(e.textView);

  e.lengthLabel = new ui::Label;
  e.lengthLabel->setFrame(counterFrame);
  e.lengthLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  e.lengthLabel->setTextColor(style::kTextGrey);
  e.lengthLabel->setBackgroundColor(counterBackground);
  e.lengthLabel->setTextAlignment(ui::TextAlignment::Right);
  parent->addSubview(e.lengthLabel);
  // Comes after the editor, the label and maxLength are set, since it reads all three.
  e.showCounter();

  e.placeholderLabel = new ui::Label(placeholder);
  e.placeholderLabel->setFrame(QRectF(10, 10, 140, 15));
  e.placeholderLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  e.placeholderLabel->setTextColor(style::kPlaceholderGrey);
  e.placeholderLabel->setBackgroundColor(style::kClear);
  e.placeholderLabel->setUserInteractionEnabled(false);
  e.textView->addSubview(e.placeholderLabel);
  return e;
}

// With a limit of 500 and 120 characters typed the label reads "380/500"; text over the limit
// gives 0, not a negative number. The size counts UTF-16 units, so most emoji take two or more.
void ZQLGComposerEditor::showCounter() const {
  const qsizetype length = textView ? textView->text().size() : 0;
  const qsizetype left = std::max<qsizetype>(0, maxLength - length);
  lengthLabel->setText(QStringLiteral("%1/%2").arg(left).arg(maxLength));
}

void ZQLGComposerEditor::textDidChange() const {
  showCounter();
  placeholderLabel->setHidden(!textView->text().isEmpty());
}

void ZQLGComposerEditor::limitReached() const {
  // The editor kept what fits (the counter and the hint already follow it).
  textView->resignFirstResponder();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("帖子超过限定长度！"));
}

bool ZQLGComposerEditor::shouldChangeText(ui::TextView* textView, const QString& replacement) {
  // A lone line break is taken for the return key. Pasted text with a break among other characters
  // passes.
  if (replacement != QLatin1String("\n")) return true;
  textView->resignFirstResponder();
  return false;
}

void ZQLGComposerEditor::endEditing(ui::View* view) const {
  // The window can end editing in whichever field has the keyboard; without a window this struct
  // can speak for its own editor alone.
  if (ui::Window* window = view ? view->window() : nullptr) {
    window->endEditing(true);
  } else if (textView->isFirstResponder()) {
    textView->resignFirstResponder();
  }
}

void ZQLGComposerEditor::toggleShare(ui::ViewController* composer, ZQShareBar* bar, bool sina) const {
  // Editing ends first, so the keyboard is already closing if the manager offers to bind an
  // account.
  endEditing(composer->view());
  ZQLGShareManager& manager = ZQLGShareManager::shareManager();
  if (sina) {
    manager.shareToSinaWithPostVC(composer, bar->sinaShareButton());
  } else {
    manager.shareToTencentWithPostVC(composer, bar->qqShareButton());
  }
}

void ZQLGComposerEditor::attachShareBar(ui::ViewController* composer, ZQShareBar* bar) const {
  QPointer<ui::ViewController> screen(composer);
  QPointer<ZQShareBar> shareBar(bar);
  // Each handler keeps its own copy of the struct, so the caller's may go out of scope. Screen and
  // bar are checked at the tap through guarded pointers.
  const ZQLGComposerEditor editor = *this;
  for (const bool sina : {true, false}) {
    ui::Button* toggle = sina ? bar->sinaShareButton() : bar->qqShareButton();
    toggle->addTarget(composer, ui::TouchUpInside, [editor, screen, shareBar, sina](ui::Control*) {
      if (screen && shareBar) editor.toggleShare(screen, shareBar, sina);
    });
  }
  composer->view()->addSubview(bar);
  bar->setTextView(textView);
}

// A missing answer and an answer that is an array both give an empty object, so a caller can look
// up keys without testing first.
QJsonObject lgComposerReplyObject(const ZQRequest& request) {
  const auto json = request.responseJSONObject();
  return json && json->isObject() ? json->toObject() : QJsonObject();
}

// An error the request already holds comes first; failing that, one is derived from the request.
// With neither, the text is empty.
QString lgComposerErrorText(const ZQRequest& request) {
  const ZQErrorPtr error = request.error() ? request.error() : ZQError::errorWithRequest(request);
  return error ? error->errorMessage() : QString();
}

}  // namespace zq
