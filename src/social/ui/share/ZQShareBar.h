#pragma once
// The strip under a group composer's text: photo and topic buttons, "分享到" and the Sina
// Weibo and Tencent Weibo toggles. It restores the toggles from "ShareTopicIndex" (limited
// to the bound accounts), writes every toggle change back at once, gives the chosen
// targets as a bit set, and stands in as the delegate of the composer's text view: it
// inserts topic markers within the composer's limit and passes three events on.
#include <QPointer>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace zq::ui {
class Label;
}  // namespace zq::ui

namespace zq {

// A toggle whose every change of `selected` is reported (the bar follows both toggles).
class ZQShareToggleButton : public ui::Button {
 public:
  using SelectedObserver = std::function<void(bool selected)>;
  using ui::Button::Button;
  void setSelected(bool selected) override;
  void setSelectedObserver(SelectedObserver observer) { m_observer = std::move(observer); }

 private:
  SelectedObserver m_observer;
};

class ZQShareBar : public ui::View, public ui::TextViewDelegate {
 public:
  static constexpr qint64 kTencentBit = 1;
  static constexpr qint64 kSinaBit = 2;

  explicit ZQShareBar(const QRectF& frame, QObject* parent = nullptr);
  ~ZQShareBar() override;

  // 1 when the Tencent toggle is selected, plus 2 for the Sina toggle.
  qint64 shareIndex() const;

  ui::TextView* textView() const { return m_textView; }
  void setTextView(ui::TextView* textView);
  ui::TextViewDelegate* oldDelegate() const { return m_oldDelegateOwner ? m_oldDelegate : nullptr; }
  quint64 maxLength() const { return m_maxLength; }
  void setMaxLength(quint64 length) { m_maxLength = length; }

  ui::Button* imageButton() const { return m_imageButton; }
  ui::Button* topicButton() const { return m_topicButton; }
  ui::Label* shareLabel() const { return m_shareLabel; }
  ZQShareToggleButton* sinaShareButton() const { return m_sinaShareButton; }
  ZQShareToggleButton* qqShareButton() const { return m_qqShareButton; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void addTopic();
  void showMaxLengthMsg();
  // Restores the toggles from the preference and the active user's bindings.
  void setupButtonStatus();

  void layoutSubviews() override;

  // Passed on to the old delegate.
  void textViewDidChange(ui::TextView* textView) override;
  void textViewDidReachMaxLength(ui::TextView* textView) override;
  void textViewDidEndEditing(ui::TextView* textView) override;
  bool textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) override;

 private:
  void toggleChanged(qint64 bit, bool selected);

  ui::Button* m_imageButton = nullptr;
  ui::Button* m_topicButton = nullptr;
  ui::Label* m_shareLabel = nullptr;
  ZQShareToggleButton* m_sinaShareButton = nullptr;
  ZQShareToggleButton* m_qqShareButton = nullptr;
  ui::View* m_bottomLine = nullptr;
  QPointer<ui::TextView> m_textView;
  ui::TextViewDelegate* m_oldDelegate = nullptr;
  QPointer<QObject> m_oldDelegateOwner;
  quint64 m_maxLength = 0;
  bool m_restoring = false;
};

}  // namespace zq
