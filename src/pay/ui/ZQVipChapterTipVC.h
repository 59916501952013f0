#pragma once
// The VIP-chapter download prompt, in its first form: a card over the dimmed host. Type 1
// (members listen online, the chapter may be bought to download) has the button
// "确认购买", which runs the confirm block; type 0 only explains, with "知道了" and no
// action. Either button, and a tap outside the card, closes it.
#include <functional>

#include "platform/ui/ViewController.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQVipChapterTipVC : public ui::ViewController {
  Q_OBJECT
 public:
  using Block = std::function<void()>;

  explicit ZQVipChapterTipVC(qint64 type, QObject* parent = nullptr);

  qint64 vipChapterType() const { return m_type; }
  void setConformBlock(Block block) { m_conformBlock = std::move(block); }
  bool hasConformBlock() const { return bool(m_conformBlock); }

  ui::View* containerView() const { return m_card; }
  ui::Label* contentLabel() const { return m_content; }
  ui::Button* confirmButton() const { return m_confirm; }

  void showInViewController(ui::ViewController* parent);
  void dismissViewController();

  void viewDidLoad() override;
  void didTouchConfirmButton();

 private:
  qint64 m_type = 0;
  Block m_conformBlock;
  ui::View* m_card = nullptr;
  ui::Label* m_content = nullptr;
  ui::Button* m_confirm = nullptr;
  bool m_closing = false;
};

}  // namespace zq
