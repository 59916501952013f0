#pragma once
// A multi-line editable text on a scroll view. Like the text field it keeps the model
// (text, selection, composition) itself; every user edit asks the delegate first, then
// tells it the text changed and posts the did-change notice; setText from code fires nothing.
// Return arrives as "\n" through the same pipeline, so a delegate may refuse it.
// The content size follows the text so callers can grow the view with it.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WeakDelegate.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <algorithm>

namespace zq::ui {

class TextView;

inline constexpr const char* kTextViewTextDidChangeNotification = "TextViewTextDidChangeNotification";

class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView*) { return true; }
  virtual void textViewDidBeginEditing(TextView*) {}
  virtual bool textViewShouldEndEditing(TextView*) { return true; }
  virtual void textViewDidEndEditing(TextView*) {}
  // `start`/`length` in UTF-16 units of the current text.
  virtual bool textViewShouldChangeText(TextView*, int start, int length, const QString& replacement) {
    Q_UNUSED(start);
    Q_UNUSED(length);
    Q_UNUSED(replacement);
    return true;
  }
  virtual void textViewDidChange(TextView*) {}
  // An edit (a key, a paste, a commit) met the view's length limit: what fitted was kept
  // (the change already told), the rest dropped; nothing at all when the text was full.
  virtual void textViewDidReachMaxLength(TextView*) {}
  virtual void textViewDidChangeSelection(TextView*) {}
};

class TextView : public ScrollView {
  Q_OBJECT
 public:
  enum class ReturnKey { Default, Done, Next, Send, Search, Go };
  // The look of the keyboard this view brings up.
  enum class KeyboardAppearance { Default, Dark };

  explicit TextView(QObject* parent = nullptr);

  void setDelegate(TextViewDelegate* delegate, QObject* owner = nullptr);
  TextViewDelegate* delegate() const;

  QString text() const { return m_text; }
  // Plain text drawn with the view's font, colour and line spacing; drops an attributed text.
  void setText(const QString& text);
  // Read-only styled text: drawn and measured with its own attributes (fonts, colours,
  // paragraph styles) until the next setText or edit. Its plain text becomes text().
  const std::optional<AttributedString>& attributedText() const { return m_attributed; }
  void setAttributedText(const AttributedString& text);
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor textColor() const { return m_textColor; }
  void setTextColor(const QColor& color);
  // Extra space between lines, in points (a paragraph's line spacing).
  double lineSpacing() const { return m_lineSpacing; }
  void setLineSpacing(double spacing);
  EdgeInsets textContainerInset() const { return m_inset; }
  void setTextContainerInset(const EdgeInsets& inset);
  // The text container's own margin at the start and end of every line, inside the inset
  // (5 points unless set): a view with zero insets still keeps its text off its edges.
  double lineFragmentPadding() const { return m_lineFragmentPadding; }
  void setLineFragmentPadding(double padding);
  // Where the text lies in the view's content: the bounds less the inset and, at the
  // left and right, the line fragment padding.
  QRectF textRect() const;
  bool isEditable() const { return m_editable; }
  void setEditable(bool on);
  bool isSelectable() const { return m_selectable; }
  void setSelectable(bool on) { m_selectable = on; }
  ReturnKey returnKeyType() const { return m_returnKey; }
  void setReturnKeyType(ReturnKey key) { m_returnKey = key; }
  KeyboardAppearance keyboardAppearance() const { return m_keyboardAppearance; }
  void setKeyboardAppearance(KeyboardAppearance appearance) { m_keyboardAppearance = appearance; }
  bool isEditing() const { return isFirstResponder(); }
  // The longest text the user's edits may make, in UTF-16 units; 0 (the default): no limit.
  // Text set by code is not cut.
  int maxLength() const { return m_maxLength; }
  void setMaxLength(int units) { m_maxLength = std::max(0, units); }

  // Selection in UTF-16 units; a change tells the delegate.
  int selectionStart() const { return m_selStart; }
  int selectionLength() const { return m_selLength; }
  void setSelectedRange(int start, int length);
  // The composing (marked) text's range, or (-1, 0) when none.
  std::pair<int, int> markedTextRange() const { return {m_markStart, m_markLength}; }

  // ---- the edit pipeline (what a user's keys, paste and input method do) ----
  // Replaces [start, start + length) if the delegate allows it; ends a composition.
  bool replaceRange(int start, int length, const QString& replacement);
  bool insertText(const QString& text);  // at the cursor, replacing the selection
  bool deleteBackward();
  bool paste(const QString& text);  // one change, however long
  bool pressReturn();  // "\n" through should-change
  // Input-method composition: the marked text replaces the previous one (at the selection
  // when none); an empty one ends the composition. Commit replaces it with the final text.
  bool setMarkedText(const QString& preedit);
  bool commitMarkedText(const QString& committed);

  // The rect of the given text range in content coordinates, and scrolling it into view.
  QRectF rectForRange(int start, int length) const;
  void scrollRangeToVisible(int start, int length);

  bool canBecomeFirstResponder() const override { return m_editable; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void layoutSubviews() override;
  void drawRect(QPainter& painter, const QRectF& rect) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  QString visibleText() const override { return m_text; }

  // Set by the desktop window while its Qt editor shows and edits this view's text; the
  // view then draws neither text nor caret.
  void setHostEditorActive(bool on);
  bool isHostEditorActive() const { return m_hostEditor; }

 Q_SIGNALS:
  // The text changed, from code or through the edit pipeline (the model is already new).
  void textChanged();

 private:
  bool edit(int start, int length, const QString& replacement, int markStart, int markLength);
  void textDidChangeByUser();
  void updateContentSize();
  // Takes `text` as the content with the caret at its end, no styles and no composition.
  void replaceContent(const QString& text);
  WeakDelegate<TextViewDelegate> m_delegate;
  QString m_text;
  std::optional<AttributedString> m_attributed;
  QFont m_font;
  double m_lineSpacing = 0;
  QColor m_textColor = Qt::black;
  EdgeInsets m_inset{8, 0, 8, 0};
  double m_lineFragmentPadding = 5;
  bool m_editable = true;
  bool m_selectable = true;
  ReturnKey m_returnKey = ReturnKey::Default;
  KeyboardAppearance m_keyboardAppearance = KeyboardAppearance::Default;
  int m_selStart = 0, m_selLength = 0;
  int m_markStart = -1, m_markLength = 0;
  bool m_hostEditor = false;
  int m_maxLength = 0;
};

}  // namespace zq::ui
