#pragma once
// A small pop-over bar of comment actions drawn on button pictures whose pointer hangs
// below the buttons (direction 1) or rises above them: type 0 "回复", "拉黑", "删除";
// type 1 "回复", "举报"; any other type "删除" alone. `show` puts it on the key window
// over a clear catcher; a tap on the catcher, the app entering the background, or a tap
// on a button that reports to a block closes it and tells the delegate.
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/dialogs/ZQPopoverButtonBar.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQCommentActionsView;

class ZQCommentActionsViewDelegate {
 public:
  virtual ~ZQCommentActionsViewDelegate() = default;
  virtual void commentActionViewDidDismiss(ZQCommentActionsView* view) = 0;
};

class ZQCommentActionsView : public ZQPopoverButtonBar {
 public:
  enum Tag { kReplyTag = 0, kInformTag = 1, kDeleteTag = 2 };
  // `frame` in the key window's coordinates.
  ZQCommentActionsView(const QRectF& frame, qint64 showType, qint64 direction, Click clickComplete,
                       QObject* parent = nullptr);

  qint64 showType() const { return m_showType; }
  qint64 direction() const { return m_direction; }
  ZQCommentActionsViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQCommentActionsViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  // Null when the type has no such button.
  ui::Button* replyButton() const { return m_replyButton; }
  ui::Button* informButton() const { return m_informButton; }
  ui::Button* deleteButton() const { return m_deleteButton; }

 protected:
  void barWillDismiss() override;

 private:
  ui::Button* addActionButton(const QString& title, qint64 tag, const QRectF& frame, const QString& normal,
                              const QString& highlighted, bool insetTitle);

  qint64 m_showType = 0;
  qint64 m_direction = 0;
  ui::WeakDelegate<ZQCommentActionsViewDelegate> m_delegate;
  ui::Button* m_replyButton = nullptr;
  ui::Button* m_informButton = nullptr;
  ui::Button* m_deleteButton = nullptr;
};

}  // namespace zq
