#pragma once
// The prompt of the empty "bought" view when nobody is logged in: a line of text and a
// "登录" button, whose tap the screen handles.
#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRLoginView : public ui::View {
 public:
  explicit ZQRLoginView(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  ui::Label* infoLabel() const { return m_infoLabel; }
  ui::Button* loginButton() const { return m_loginButton; }

 private:
  ui::Label* m_infoLabel = nullptr;
  ui::Button* m_loginButton = nullptr;
};

}  // namespace zq
