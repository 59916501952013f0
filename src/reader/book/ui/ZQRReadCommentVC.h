#pragma once
// The comment composer over the reading screen: a panel at the bottom of a dimmed screen
// with a title, a text box that grows with its text and rides on the keyboard. The return
// key sends; a touch outside the box, a text over 168 characters or a successful send
// closes it (a failed one leaves the comment in it). It sits on the key window as a child
// of the window's root screen.
#include <memory>

#include "platform/ui/TextView.h"
#include "reader/book/ui/ZQRReadCommentVM.h"
#include "reader/framework/ui/base/ZQRBaseViewController.h"

namespace zq::ui {
class Label;
struct Notification;
}  // namespace zq::ui

namespace zq {

struct Notification;

class ZQRReadCommentVC : public ZQRBaseViewController, public ui::TextViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRReadCommentVC";
  static constexpr int kMaxLength = 168;
  explicit ZQRReadCommentVC(std::shared_ptr<ZQRReadCommentVM> viewModel, QObject* parent = nullptr);
  ~ZQRReadCommentVC() override;

  const std::shared_ptr<ZQRReadCommentVM>& viewModel() const { return m_viewModel; }

  // Onto the key window, above everything, as a child of its root screen; the keyboard opens.
  void show();
  // Closes the keyboard, fades out and leaves the window and the root screen.
  void dismiss();

  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  bool textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) override;
  void textViewDidChange(ui::TextView* textView) override;
  void keyBoardWillChangeFrame(const Notification& notification);

  ui::View* background() const { return m_background; }
  ui::Label* indicatorLabel() const { return m_indicatorLabel; }
  ui::TextView* textView() const { return m_textView; }
  ui::Label* placeHolderLabel() const { return m_placeHolderLabel; }
  ui::View* bgView() const { return m_bgView; }
  // The panel's distance above the view's bottom (the keyboard's height while it shows).
  double panelLift() const { return m_lift; }
  bool isDismissed() const { return m_dismissed; }

 private:
  void setupAppearance();
  double textViewContentHeight() const;
  void updateBackgroundAndtextViewHeightIfNeeded();
  void layoutPanel();
  void showAlert(const QString& message);

  std::shared_ptr<ZQRReadCommentVM> m_viewModel;
  ui::View* m_background = nullptr;
  ui::Label* m_indicatorLabel = nullptr;
  ui::TextView* m_textView = nullptr;
  ui::Label* m_placeHolderLabel = nullptr;
  ui::View* m_bgView = nullptr;
  double m_lift = 0;
  double m_textHeight = 0;
  bool m_dismissed = false;
};

}  // namespace zq
