#pragma once
// The "合作伙伴登录" row of the login screen: the title between two hairlines above the
// platform buttons (Weibo, QQ and, when asked, WeChat). A tap reports the platform's
// index to the callback: 0 Weibo, 1 QQ, 2 WeChat.
#include "platform/ui/View.h"

#include <functional>

namespace zq {

namespace ui {
class Button;
class Label;
}  // namespace ui

class ZQThirtyPartyLoginView : public ui::View {
 public:
  static constexpr int kButtonTagBase = 2820;
  static constexpr double kButtonSize = 59;
  using ClickBlock = std::function<void(qint64 index)>;

  // An empty view with no row.
  explicit ZQThirtyPartyLoginView(const QRectF& frame, QObject* parent = nullptr);
  // The row, built at once.
  ZQThirtyPartyLoginView(const QRectF& frame, bool showWX, ClickBlock clickBlock, QObject* parent = nullptr);

  bool showWeiXin() const { return m_showWeiXin; }
  const ClickBlock& completeBlk() const { return m_completeBlk; }
  void setCompleteBlk(ClickBlock block) { m_completeBlk = std::move(block); }
  ui::Label* titleLabel() const { return m_title; }

  void buttonDidPressed(ui::Button* button);

 private:
  void build();

  bool m_showWeiXin = false;
  ClickBlock m_completeBlk;
  ui::Label* m_title = nullptr;
};

}  // namespace zq
