#pragma once
// The header row of the security question forms: a grey title, a text field (a question
// or an answer) and, for a question, a round button that opens or closes the question list
// under it. It is its field's delegate and tells its own delegate when editing begins and
// ends and when the round button is tapped.
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

namespace ui {
class Button;
class Label;
}  // namespace ui

class ZQPasswordProtectSectionView;

class ZQPasswordProtectSectionViewDelegate {
 public:
  virtual ~ZQPasswordProtectSectionViewDelegate() = default;
  virtual void openAndCloseSection(ZQPasswordProtectSectionView* view) = 0;
  virtual void didEndEditTextFieldinSection(ZQPasswordProtectSectionView* view) = 0;
  virtual void didBeginEditTextFieldinSection(ZQPasswordProtectSectionView* view) = 0;
};

class ZQPasswordProtectSectionView : public ui::View, public ui::TextFieldDelegate {
 public:
  // The round button's turn while a list opens or closes.
  static constexpr double kTurnDuration = 0.8;

  explicit ZQPasswordProtectSectionView(const QRectF& frame, QObject* parent = nullptr);

  ui::Label* titleLabel() const { return m_title; }
  ui::TextField* textField() const { return m_field; }
  ui::Button* roundButton() const { return m_round; }
  ui::View* bottomLine() const { return m_line; }
  qint64 index() const { return m_index; }
  void setIndex(qint64 index) { m_index = index; }
  ZQPasswordProtectSectionViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQPasswordProtectSectionViewDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

  void didOpenCellClick();
  // The bottom line starts at x 15, its width unchanged.
  void adjustBottomLine();

  bool textFieldShouldReturn(ui::TextField* field) override;
  void textFieldDidBeginEditing(ui::TextField* field) override;
  void textFieldDidEndEditing(ui::TextField* field) override;

 private:
  ui::Label* m_title = nullptr;
  ui::TextField* m_field = nullptr;
  ui::Button* m_round = nullptr;
  ui::View* m_line = nullptr;
  qint64 m_index = 0;
  ui::WeakDelegate<ZQPasswordProtectSectionViewDelegate> m_delegate;
};

}  // namespace zq
