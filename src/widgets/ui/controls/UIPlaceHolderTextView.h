#pragma once
// A text view that shows its own placeholder label (tag 999) behind the text and fades it
// out over 0.25 s as text arrives and in again when the text is emptied, whether the
// change came from typing or from `setText`. An empty placeholder makes no label.
#include "platform/ui/TextView.h"

namespace zq::ui {
class Label;
}

namespace zq {

class UIPlaceHolderTextView : public ui::TextView {
 public:
  static constexpr int kPlaceholderTag = 999;

  // Placeholder empty, colour light grey.
  explicit UIPlaceHolderTextView(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  // The interface-file path: a placeholder and colour set in the file are kept; missing
  // ones become the empty text and light grey.
  UIPlaceHolderTextView(const QRectF& frame, const QString& filePlaceholder, const QColor& fileColor,
                        QObject* parent = nullptr);
  ~UIPlaceHolderTextView() override;

  QString placeholder() const { return m_placeholder; }
  void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
  QColor placeholderColor() const { return m_placeholderColor; }
  void setPlaceholderColor(const QColor& color) { m_placeholderColor = color; }
  ui::Label* placeHolderLabel() const { return m_placeHolderLabel; }
  void setPlaceHolderLabel(ui::Label* label) { m_placeHolderLabel = label; }

  void setText(const QString& text);
  void textChanged();

  // The placeholder label is made here on first need (before the text is drawn).
  void layoutSubviews() override;

 private:
  void registerNotificationObserver();
  ui::Label* m_placeHolderLabel = nullptr;
  QString m_placeholder;
  QColor m_placeholderColor;
};

}  // namespace zq
