#pragma once
// A row of the letter sessions: the other user's round avatar, nick name, newest letter,
// its relative time and a badge with the conversation's unread letters. A long press offers
// "删除全部往来私信" ("deleteSession:"), which the row hands to the list.
#include <memory>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQBadge;
class ZQChatSession;
class ZQMsgChatSessionCell;

class ZQChatSessionCellDelegate {
 public:
  virtual ~ZQChatSessionCellDelegate() = default;
  virtual void doDeleteSessionAction(ZQMsgChatSessionCell* cell) = 0;
};

class ZQMsgChatSessionCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kReuseIdentifier = "sessionCell";
  static constexpr double kRowHeight = 64;

  explicit ZQMsgChatSessionCell(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier),
                                QObject* parent = nullptr);

  const std::shared_ptr<ZQChatSession>& session() const { return m_session; }
  void setSession(const std::shared_ptr<ZQChatSession>& session);
  ZQChatSessionCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQChatSessionCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }
  bool isShowWholeBottomLine() const { return m_showWholeBottomLine; }
  void setShowWholeBottomLine(bool whole);

  ui::ImageView* avatar() const { return m_avatar; }
  ui::Label* nickName() const { return m_nickName; }
  ui::Label* message() const { return m_message; }
  ui::Label* date() const { return m_date; }
  ZQBadge* badge() const { return m_badge; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;
  bool canBecomeFirstResponder() const override { return true; }
  bool canPerformAction(const QString& action, QObject* sender) const override;
  bool performAction(const QString& action, QObject* sender) override;
  void deleteSession(QObject* sender);

 private:
  std::shared_ptr<ZQChatSession> m_session;
  ui::WeakDelegate<ZQChatSessionCellDelegate> m_delegate;
  bool m_showWholeBottomLine = false;
  ui::ImageView* m_avatar = nullptr;
  ui::Label* m_nickName = nullptr;
  ui::Label* m_message = nullptr;
  ui::Label* m_date = nullptr;
  ZQBadge* m_badge = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
