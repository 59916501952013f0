#pragma once
// The one dialog for entering a number of chapters: "自定义购买章节", the remaining count,
// a number field, "取消" and "确定" and a close button, over the whole host view. "确定"
// hands an accepted count (1 to remainCount) to the delegate and closes, or reports an
// out-of-range count and stays; "取消", the close button and a tap outside the box close
// it without a call. One shared instance at a time, released when it closes.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

namespace zq::ui {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace zq::ui

namespace zq {

class ZQRPopChooseCountViewDelegate {
 public:
  virtual ~ZQRPopChooseCountViewDelegate() = default;
  virtual void popChooseDidFinishChosenCount(qint64 count) = 0;
  virtual void inputCountOutOfRange(qint64 count) = 0;
};

class ZQRPopChooseCountView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 0.25;

  // Creates the shared dialog when there is none, puts it over the whole of `view` and
  // returns it.
  static ZQRPopChooseCountView* popChooseCountViewInView(ui::View* view);
  // The shared dialog while there is one.
  static ZQRPopChooseCountView* shared();
  // Writes the remaining count, fades in, then focuses the field.
  static void show();
  // Fades out, removes and releases the shared dialog; the keyboard goes down.
  static void dismiss();

  ZQRPopChooseCountViewDelegate* delegate() const { return m_delegate.get(); }
  // Not owned; with `owner` it reads as null once the owner is gone.
  void setDelegate(ZQRPopChooseCountViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  qint64 remainCount() const { return m_remainCount; }
  void setRemainCount(qint64 count) { m_remainCount = count; }
  ui::TextField* textField() const { return m_textField; }
  // The panel: a 302 × 203 picture with its close button.
  ui::View* boxView() const { return m_box; }
  ui::Label* titleLabel() const { return m_title; }
  ui::View* separator() const { return m_line; }
  ui::Label* remainLabel() const { return m_remainLabel; }
  ui::Button* confirmButton() const { return m_confirm; }
  ui::Button* cancelButton() const { return m_cancel; }
  ui::Button* closeButton() const { return m_close; }

  // The integer value of a field text as C reads one: blanks, an optional sign, the
  // leading digits (none read as 0), held at the 64-bit bounds when there are too many.
  static qint64 countOfText(const QString& text);
  ~ZQRPopChooseCountView() override;

  void confirmClicked();
  // The day or night colours and pictures of the reader's look.
  void setupAppearance();
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  explicit ZQRPopChooseCountView(const QRectF& frame, QObject* parent = nullptr);
  void build();
  void close();
  // Keeps the panel 20 points above the keyboard while it shows, centred once it hides.
  void onKeyboardNotification(const std::optional<QVariantMap>& info, bool shows);

  ui::WeakDelegate<ZQRPopChooseCountViewDelegate> m_delegate;
  qint64 m_remainCount = 0;
  ui::View* m_box = nullptr;
  ui::ImageView* m_picture = nullptr;
  ui::Label* m_title = nullptr;
  ui::View* m_line = nullptr;
  ui::Label* m_remainTip = nullptr;
  ui::Label* m_payTip = nullptr;
  ui::Label* m_remainLabel = nullptr;
  ui::TextField* m_textField = nullptr;
  ui::Button* m_confirm = nullptr;
  ui::Button* m_cancel = nullptr;
  ui::Button* m_close = nullptr;
  bool m_closing = false;
};

}  // namespace zq
