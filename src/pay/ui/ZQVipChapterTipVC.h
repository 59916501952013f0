#pragma once
// The VIP-chapter download tip: a card over the dimmed parent, shown as a child screen
// with a 0.25-s fade in and out. Kind 1 (members listen on line; the chapter may be bought
// to download) has "确认购买", which runs the confirm block before the card fades; kind 0
// only explains, with "知道了". The button, the close button and a tap on the dimmed area
// close it; a tap on the card does not.
#include <functional>

#include "platform/ui/ViewController.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQVipChapterTipVC : public ui::ViewController {
  Q_OBJECT
 public:
  using Block = std::function<void()>;
  using Completion = std::function<void(bool finished)>;

  static constexpr double kFadeDuration = 0.25;

  explicit ZQVipChapterTipVC(qint64 type, QObject* parent = nullptr);

  qint64 vipChapterType() const { return m_type; }
  void setConformBlock(Block block) { m_conformBlock = std::move(block); }
  bool hasConformBlock() const { return bool(m_conformBlock); }
  bool is3Dot5inch() const { return m_is3Dot5inch; }

  ui::ImageView* containerView() const { return m_containerView; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::View* separateLine() const { return m_separateLine; }
  ui::Label* contentLabel() const { return m_contentLabel; }
  ui::Label* otherLabel() const { return m_otherLabel; }
  ui::Button* confirmButton() const { return m_confirmButton; }
  ui::Button* dismissButton() const { return m_dismissButton; }

  void showInViewController(ui::ViewController* parent);
  void dismissViewController();
  void dismissViewControllerWithCompletion(Completion completion);

  void viewDidLoad() override;
  void didTouchConfirmButton();

 private:
  void layoutCard();

  qint64 m_type = 0;
  Block m_conformBlock;
  bool m_is3Dot5inch = false;
  ui::ImageView* m_containerView = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::View* m_separateLine = nullptr;
  ui::Label* m_contentLabel = nullptr;
  ui::Label* m_otherLabel = nullptr;
  ui::Button* m_confirmButton = nullptr;
  ui::Button* m_dismissButton = nullptr;
  bool m_closing = false;
};

}  // namespace zq
