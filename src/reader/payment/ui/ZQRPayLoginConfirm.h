#pragma once
// The panel that asks a reader who is not logged in how to buy: "登录购买", "游客模式购买"
// or "取消购买", under the title "购买提醒" and a two-sentence explanation. It only lays
// out and colours its content, in the reader's day or night look on every layout pass;
// its owner sizes it, slides it and attaches the buttons' actions.
#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRPayLoginConfirm : public ui::View {
 public:
  // The height its owner gives it.
  static constexpr double kHeight = 280;
  // kHeight, or more when the message needs more lines at this width (a narrow screen
  // or a large font), so that the last button is never cut off.
  double fittingHeight();

  explicit ZQRPayLoginConfirm(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  void layoutSubviews() override;

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* msgLabel() const { return m_msgLabel; }
  ui::Button* login() const { return m_login; }
  ui::Button* guest() const { return m_guest; }
  ui::Button* cancel() const { return m_cancel; }

 private:
  void configureUIWithSelfTheme();

  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_msgLabel = nullptr;
  ui::Button* m_login = nullptr;
  ui::Button* m_guest = nullptr;
  ui::Button* m_cancel = nullptr;
};

}  // namespace zq
