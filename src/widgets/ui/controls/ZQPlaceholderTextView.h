#pragma once
// A multi-line text view with a grey placeholder over it that hides while the user edits
// and comes back when editing ends with an empty text.
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQPlaceholderTextView : public ui::View, public ui::TextViewDelegate {
 public:
  // The text view takes `frame` as it is (origin included); the placeholder sits at
  // (10, 10), the view's width − 20 wide and 20 high.
  explicit ZQPlaceholderTextView(const QRectF& frame, QObject* parent = nullptr);

  ui::TextView* textView() const { return m_textView; }
  ui::Label* placeholderLabel() const { return m_placeholderLabel; }
  QString placeholder() const;
  void setPlaceholder(const QString& placeholder);

  void textViewDidBeginEditing(ui::TextView* textView) override;
  void textViewDidEndEditing(ui::TextView* textView) override;

 private:
  ui::TextView* m_textView = nullptr;
  ui::Label* m_placeholderLabel = nullptr;
};

}  // namespace zq
