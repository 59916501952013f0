#pragma once
// The become-VIP prompt: a card over the dimmed parent screen telling a listener who is
// not a member that members hear this free online. Confirm offers membership at the
// cheapest package's price, cancel buying without membership; the page that shows the
// prompt decides what each opens. The close button and a tap outside the card close it
// without a choice.
#include <functional>
#include <optional>

#include "platform/ui/ViewController.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBecomeVipTipVC : public ui::ViewController {
  Q_OBJECT
 public:
  using Block = std::function<void()>;

  explicit ZQBecomeVipTipVC(QObject* parent = nullptr);
  explicit ZQBecomeVipTipVC(bool canDownload, QObject* parent = nullptr);

  bool canDownload() const { return m_canDownload; }
  bool is3Dot5inch() const { return m_is3Dot5inch; }
  // The smallest whole price of the membership packages; computed when the card is built.
  // None when there is no package.
  std::optional<qint64> vipPrice();

  void setConformBlock(Block block) { m_conformBlock = std::move(block); }
  void setCancleBlock(Block block) { m_cancleBlock = std::move(block); }

  ui::ImageView* containerView() const { return m_containerView; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* contentLabel() const { return m_contentLabel; }
  ui::Button* confirmButton() const { return m_confirmButton; }
  ui::Button* cancleButton() const { return m_cancleButton; }
  ui::Button* dismissButton() const { return m_dismissButton; }

  // Becomes a child of `parent`, covering its view, and fades in.
  void showInViewController(ui::ViewController* parent);
  void dismissViewController();
  void dismissViewControllerWithCompletion(std::function<void(bool finished)> completion);

  void viewDidLoad() override;
  void didTouchConfirmButton();
  void didTouchCancleButton();

 private:
  void setepUI();

  bool m_canDownload = false;
  bool m_is3Dot5inch = false;
  std::optional<std::optional<qint64>> m_vipPrice;
  Block m_conformBlock;
  Block m_cancleBlock;
  ui::ImageView* m_containerView = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_contentLabel = nullptr;
  ui::Button* m_confirmButton = nullptr;
  ui::Button* m_cancleButton = nullptr;
  ui::Button* m_dismissButton = nullptr;
  bool m_closing = false;
};

}  // namespace zq
