#pragma once
// "个性签名": the active user's signature in a text view, at most 50 UTF-16 units, with a
// counter of the units still free. "确定" sends a changed signature for the nearest
// personal information editor on the stack, which redraws and is shown again on success.
#include "platform/ui/TextView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

namespace ui {
class Label;
}

class ZQMySignatureVC : public ZQBaseVC, public ui::TextViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 50;

  explicit ZQMySignatureVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  ui::TextView* textView();
  ui::Label* lengthLabel();
  ui::Label* placeholderLabel();
  QString firstComeingSign() const { return m_firstComeingSign; }
  int oldTextLength() const { return m_oldTextLength; }

  void didClickRightButtonItem();
  void didBackBarButonItem();

  void textViewDidChange(ui::TextView* textView) override;
  bool textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) override;

 private:
  void createInput();
  void showRemaining();

  ui::TextView* m_textView = nullptr;
  ui::Label* m_lengthLabel = nullptr;
  ui::Label* m_placeholderLabel = nullptr;
  QString m_firstComeingSign;
  int m_oldTextLength = 0;
};

}  // namespace zq
