#pragma once
// A letter from the other user: the other user's avatar at the left, the white bubble beside
// it, the time above.
#include "social/ui/messages/ZQMsgChatBubbleCell.h"

namespace zq {

class ZQMsgChatBubbleTextCellLeft : public ZQMsgChatBubbleCell {
  Q_OBJECT
 public:
  static constexpr const char* kReuseIdentifier = "leftIdentifierCell";
  explicit ZQMsgChatBubbleTextCellLeft(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier),
                                      QObject* parent = nullptr);

  void setChatMessage(const std::shared_ptr<ZQChatMessageDetail>& message) override;
  void layoutSubviews() override;

};

}  // namespace zq
