#pragma once
// A letter row of a conversation: holds the letter and the conversation screen (weakly), and
// turns the row's edit-menu actions ("resend:", "copyChat:", "deleteChat:", and only those)
// into calls to the screen. The left (received) and right (own) cells lay the bubble out.
#include <memory>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQChatMessageDetail;
class ZQMsgChatBubbleCell;

class ZQMsgChatBubbleTextCellLeftDelegate {
 public:
  virtual ~ZQMsgChatBubbleTextCellLeftDelegate() = default;
  virtual void doResendChatAction(ZQMsgChatBubbleCell* cell) = 0;
  virtual void doCopyChatAction(ZQMsgChatBubbleCell* cell) = 0;
  virtual void doDeleteChatAction(ZQMsgChatBubbleCell* cell) = 0;
  virtual void didResponseAction(ZQMsgChatBubbleCell* cell) = 0;
};

class ZQMsgChatBubbleCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kBubbleCapTop = 16;
  static constexpr double kBubbleCapBottom = 16;
  static constexpr double kBubbleTailSide = 22;  // the rim on the tail's side
  static constexpr double kBubbleOtherSide = 17;
  static constexpr double kBubbleMinWidth = 42;
  static constexpr double kTextFontSize = style::kBodyFontSize;

  ZQMsgChatBubbleCell(const QString& reuseIdentifier, QObject* parent = nullptr);

  const std::shared_ptr<ZQChatMessageDetail>& chatMessage() const { return m_chatMessage; }
  virtual void setChatMessage(const std::shared_ptr<ZQChatMessageDetail>& message);
  ZQMsgChatBubbleTextCellLeftDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQMsgChatBubbleTextCellLeftDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  ui::Label* date() const { return m_date; }
  ui::Label* content() const { return m_content; }
  ui::ImageView* bubble() const { return m_bubble; }
  ui::ImageView* avatar() const { return m_avatar; }

  void layoutSubviews() override;
  bool canBecomeFirstResponder() const override { return true; }
  bool canPerformAction(const QString& action, QObject* sender) const override;
  bool performAction(const QString& action, QObject* sender) override;
  void resend(QObject* sender);
  void copyChat(QObject* sender);
  void deleteChat(QObject* sender);

 protected:
  // The bubble's top for the letter's time setting (shows or hides the time label).
  double bubbleTop();
  // The time text of a letter, from its milliseconds.
  static QString timeText(double createTimeMs);

  ui::Label* m_date = nullptr;
  ui::Label* m_content = nullptr;
  ui::ImageView* m_bubble = nullptr;
  ui::ImageView* m_avatar = nullptr;

 private:
  std::shared_ptr<ZQChatMessageDetail> m_chatMessage;
  ui::WeakDelegate<ZQMsgChatBubbleTextCellLeftDelegate> m_delegate;
};

}  // namespace zq
