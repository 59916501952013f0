#pragma once
// The third page of the full-screen player: the text of what is playing (the chapter's
// own text, or a chapter of the related e-book with a button into the reader), with a
// loading state, a "no text" state and two failure states that offer a reload.
#include <QPointer>
#include <memory>

#include "platform/ui/AttributedString.h"
#include "platform/ui/WeakDelegate.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Button;
class TextView;
}  // namespace zq::ui

namespace zq {

class ZQPlayTextVC;
class ZQPlayTextVM;

class ZQPlayTextVCDelegate {
 public:
  virtual ~ZQPlayTextVCDelegate() = default;
  virtual void pushVC(ui::ViewController* page, quint64 relativeReadBook) = 0;
};

class ZQPlayTextVC : public ZQBaseVC {
  Q_OBJECT
 public:
  // Hint kinds of showHintViewWithType.
  enum Hint { HintLoadFailed = 0, HintNoText = 1, HintNoNetwork = 2 };
  static constexpr double kTextMargin = 20;
  static constexpr double kRelativeTextBottomMargin = 95;

  explicit ZQPlayTextVC(QObject* parent = nullptr);
  ~ZQPlayTextVC() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  ZQPlayTextVM* viewModel() const { return m_viewModel.get(); }
  ZQPlayTextVCDelegate* textVCDelegate() const { return m_textVCDelegate.get(); }
  // Held weakly: with an owner the delegate reads as null once the owner is gone.
  void setTextVCDelegate(ZQPlayTextVCDelegate* delegate, QObject* owner = nullptr) { m_textVCDelegate.set(delegate, owner); }

  ui::TextView* textView();
  const ui::ParagraphStyle& paraStyle();
  ui::Button* enterRelativeReaderBtn();
  ui::Button* enterRelativeReaderErrorBtn();

  void loadTextWithTextType(quint64 textType, qint64 sectionId);
  void loadTextWithTextType(quint64 textType, qint64 relativeId, qint64 sectionId);
  void showText();
  void showHintViewWithType(qint64 hint, qint64 sectionId);
  void resetErrorViewBtn();
  void enterRelativeReaderTouch(ui::Button* button);

  // The attributed text the page gives its text view for `text`: system font 16, white,
  // the page's paragraph style.
  static ui::AttributedString styledText(const QString& text, const ui::ParagraphStyle& style);
  static ui::ParagraphStyle makeParaStyle();

 private:
  void createUI();
  void layoutTextView();
  ui::Button* makeReaderButton(const QString& title, double fontSize);

  std::unique_ptr<ZQPlayTextVM> m_viewModel;
  ui::WeakDelegate<ZQPlayTextVCDelegate> m_textVCDelegate;
  ui::TextView* m_textView = nullptr;
  std::optional<ui::ParagraphStyle> m_paraStyle;
  ui::Button* m_enterRelativeReaderBtn = nullptr;
  ui::Button* m_enterRelativeReaderErrorBtn = nullptr;
};

}  // namespace zq
