#pragma once
// The row of one group member: the announcer row (type 2 reads "最近常听：" and what the
// member listened to lately) with the member's office marked in its top right corner,
// "group_leader" for the president and "vice_group_leader" for a vice-president. Every
// `setMember` sets the mark again, so a reused row never keeps an earlier member's mark.
// Lists that do not show offices hide `roleIcon` after `setMember`.
#include "social/ui/announcers/ZQAnnouncerListCell.h"

#include <QPointer>

namespace zq {

class ZQListenerGroupMember;

class ZQLGMemberListCell : public ZQAnnouncerListCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "ListenerGroupMemberCell";
  explicit ZQLGMemberListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                              QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupMember>& member() const { return m_member; }
  void setMember(const std::shared_ptr<ZQListenerGroupMember>& member);
  ui::ImageView* roleIcon() const { return m_roleIcon; }

 private:
  std::shared_ptr<ZQListenerGroupMember> m_member;
  QPointer<ui::ImageView> m_roleIcon;
};

}  // namespace zq
