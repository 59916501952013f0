#pragma once
// One member of a listener group: the user as an announcer record plus the member's role,
// flag word, last listened entity and last active time.
#include "models/ZQAnnouncer.h"

namespace zq {

class ZQListenerGroupMember : public ZQAnnouncer {
 public:
  quint64 memberType = 0;  // 1 president, 2 vice-president, anything else an ordinary member
  qint64 ID = 0;           // id of the member entry
  qint64 recentListenID = 0;
  qint64 globalFlag = 0;   // 0x8000 verified announcer, 0x4000 member mark
  qint64 activeTime = 0;
  qint64 recentListenType = 0;

  // The member's own flag word decides; the inherited flag plays no part.
  bool isVerifyAnnouncer() const override { return (globalFlag & 0x8000) != 0; }
  bool isMemberAnnouncer() const override { return (globalFlag & 0x4000) != 0; }

  // Always a member; a value that is not an object gives one with the defaults only.
  static std::shared_ptr<ZQListenerGroupMember> listenerGroupMemberWithDict(const QJsonValue& dict);
  // No result for a reply that is not an object; an empty list when it has no members.
  static ZQOptionalList<ZQListenerGroupMember> getListenerGroupMemberListWithData(const QJsonValue& reply);
};

}  // namespace zq
