#pragma once
// A one-line text field. Our object keeps the model (text, selection, composition);
// on screen the window host lays a Qt editor over the focused field, headless tests
// drive the same edit pipeline directly. Every user edit asks the delegate first, then
// fires editing-changed and posts the did-change notice; setText from code fires nothing.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>

namespace zq::ui {

class TextField;

inline constexpr const char* kTextFieldTextDidChangeNotification = "TextFieldTextDidChangeNotification";

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
  virtual void textFieldDidBeginEditing(TextField*) {}
  virtual bool textFieldShouldEndEditing(TextField*) { return true; }
  virtual void textFieldDidEndEditing(TextField*) {}
  // `start`/`length` in UTF-16 units of the current text.
  virtual bool textFieldShouldChangeCharacters(TextField*, int start, int length, const QString& replacement) {
    Q_UNUSED(start);
    Q_UNUSED(length);
    Q_UNUSED(replacement);
    return true;
  }
  // An edit (a key, a paste, a commit) met the field's length limit: what fitted was kept
  // (the change already sent), the rest dropped; nothing at all when the text was full.
  virtual void textFieldDidReachMaxLength(TextField*) {}
  virtual bool textFieldShouldClear(TextField*) { return true; }
  virtual bool textFieldShouldReturn(TextField*) { return true; }
};

class TextField : public Control {
  Q_OBJECT
 public:
  enum class BorderStyle { None, Line, Bezel, RoundedRect };
  enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };
  enum class KeyboardType { Default, ASCII, NumberPad, DecimalPad, Email, Phone };
  enum class ReturnKey { Default, Done, Next, Send, Search, Go };

  explicit TextField(QObject* parent = nullptr);

  void setDelegate(TextFieldDelegate* delegate, QObject* owner = nullptr);
  TextFieldDelegate* delegate() const;

  QString text() const { return m_text; }
  void setText(const QString& text);
  QString placeholder() const { return m_placeholder; }
  void setPlaceholder(const QString& placeholder);
  QColor placeholderColor() const { return m_placeholderColor; }
  void setPlaceholderColor(const QColor& color);
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor textColor() const { return m_textColor; }
  void setTextColor(const QColor& color);
  TextAlignment textAlignment() const { return m_alignment; }
  void setTextAlignment(TextAlignment a);
  BorderStyle borderStyle() const { return m_border; }
  void setBorderStyle(BorderStyle style);
  ViewMode clearButtonMode() const { return m_clearMode; }
  void setClearButtonMode(ViewMode mode);
  bool isSecureTextEntry() const { return m_secure; }
  void setSecureTextEntry(bool on);
  // The font hidden text draws its dots in: the text font's bullet is as wide as an
  // ideograph, so the dots take a smaller size of it.
  static QFont secureDotsFont(const QFont& font);
  KeyboardType keyboardType() const { return m_keyboard; }
  void setKeyboardType(KeyboardType type) { m_keyboard = type; }
  ReturnKey returnKeyType() const { return m_returnKey; }
  void setReturnKeyType(ReturnKey key) { m_returnKey = key; }
  View* leftView() const { return m_leftView; }
  void setLeftView(View* view);
  View* rightView() const { return m_rightView; }
  void setRightView(View* view);
  bool isEditing() const { return isFirstResponder(); }
  // The longest text the user's edits may make, in UTF-16 units; 0 (the default): no limit.
  // Text set by code is not cut.
  int maxLength() const { return m_maxLength; }
  void setMaxLength(int units) { m_maxLength = units > 0 ? units : 0; }
  // While a host editor lies over the field it draws the text; the field draws the rest.
  void setHostEditorActive(bool on);
  bool isHostEditorActive() const { return m_hostEditor; }

  // Cursor and selection, UTF-16 units.
  int selectionStart() const { return m_selStart; }
  int selectionLength() const { return m_selLength; }
  void setSelectedRange(int start, int length);
  // The composing (marked) text's range, or (-1, 0) when none.
  std::pair<int, int> markedTextRange() const { return {m_markStart, m_markLength}; }

  // ---- the edit pipeline (what a user's keys, paste and input method do) ----
  // Replaces [start, start + length) with `replacement` if the delegate allows it.
  bool replaceRange(int start, int length, const QString& replacement);
  bool insertText(const QString& text);  // at the selection
  bool deleteBackward();
  bool paste(const QString& text);
  bool clearButtonTapped();
  void pressReturn();
  // Input-method composition: the marked text replaces the previous one.
  bool setMarkedText(const QString& preedit);
  bool commitMarkedText(const QString& committed);

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  // Where the text and the clear button go (overridable).
  virtual QRectF textRectForBounds(const QRectF& bounds) const;
  virtual QRectF clearButtonRectForBounds(const QRectF& bounds) const;

  QSizeF intrinsicContentSize() const override;
  void layoutSubviews() override;
  void drawRect(QPainter& painter, const QRectF& rect) override;
  void endTracking(Touch* touch, TouchEvent* event) override;
  bool isAccessibilityElement() const override { return accessibilityElementSetting() != 0; }
  QString accessibilityValue() const override { return m_secure ? QString() : m_text; }
  QString accessibilityLabel() const override;
  QString visibleText() const override { return m_secure ? QString() : m_text; }

 private:
  bool clearButtonVisible() const;
  void textDidChangeByUser();
  WeakDelegate<TextFieldDelegate> m_delegate;
  QString m_text, m_placeholder;
  QColor m_placeholderColor{0xc7, 0xc7, 0xcd};
  QFont m_font;
  QColor m_textColor = Qt::black;
  TextAlignment m_alignment = TextAlignment::Left;
  BorderStyle m_border = BorderStyle::None;
  ViewMode m_clearMode = ViewMode::Never;
  bool m_secure = false;
  KeyboardType m_keyboard = KeyboardType::Default;
  ReturnKey m_returnKey = ReturnKey::Default;
  QPointer<View> m_leftView, m_rightView;
  int m_selStart = 0, m_selLength = 0;
  int m_markStart = -1, m_markLength = 0;
  bool m_hostEditor = false;
  int m_maxLength = 0;
  bool m_composing = false;  // a composition is being written: the limit waits for its commit
};

}  // namespace zq::ui
