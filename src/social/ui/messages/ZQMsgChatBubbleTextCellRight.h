#pragma once
// One of the user's own letters: the user's avatar at the right, the green bubble to its
// left, the time above, and under the bubble the send state of a letter being sent (grey
// "发送中") or whose sending failed (orange "发送失败" with its time).
#include "social/ui/messages/ZQMsgChatBubbleCell.h"

namespace zq {

class ZQMsgChatBubbleTextCellRight : public ZQMsgChatBubbleCell {
  Q_OBJECT
 public:
  static constexpr const char* kReuseIdentifier = "rightIdentifierCell";
  explicit ZQMsgChatBubbleTextCellRight(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier),
                                      QObject* parent = nullptr);

  void setChatMessage(const std::shared_ptr<ZQChatMessageDetail>& message) override;
  void layoutSubviews() override;

  ui::Label* status() const { return m_status; }
  ui::ImageView* statusImage() const { return m_statusImage; }

 private:
  void layoutStatus();
  ui::Label* m_status = nullptr;
  ui::ImageView* m_statusImage = nullptr;
};

}  // namespace zq
