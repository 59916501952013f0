/*
 * Turns a listener group reply into member records. The list method unwraps the reply object,
 * takes its "list" array and passes the elements one by one to the dictionary method, which fills
 * a fresh member key by key.
 */
#include "models/ZQListenerGroupMember.h"

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQListenerGroupMember> ZQListenerGroupMember::listenerGroupMemberWithDict(const QJsonValue& dict) {
  auto m = std::make_shared<ZQListenerGroupMember>();
  const auto object = read::object(dict);
  // The caller receives a usable object even here, so the list method can append the result
  // without a null test.
  if (!object) return m;
  const QJsonObject& o = *object;
  m->aId = read::int64(o, L("userId"));
  m->nickName = read::text(o, L("nickName"));
  m->cover = read::text(o, L("headPic"));
  m->recentListen = read::text(o, L("entityName"));
  m->isFollow = read::int64(o, L("isFollow"));
  m->memberType = read::uint64(o, L("role"));
  m->ID = read::int64(o, L("id"));
  m->recentListenID = read::int64(o, L("entityId"));
  // Kept as a whole word, because the announcer tests mask bits out of it: 32768 (0x8000) makes
  // only isVerifyAnnouncer true, 49152 (0xC000) makes both true.
  m->globalFlag = read::int64(o, L("flag"));
  m->activeTime = read::int64(o, L("activeTime"));
  m->recentListenType = read::int64(o, L("entityType"));
  return m;
}

ZQOptionalList<ZQListenerGroupMember> ZQListenerGroupMember::getListenerGroupMemberListWithData(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  ZQList<ZQListenerGroupMember> members;
  const auto list = read::array(*object, L("list"));
  if (!list) return members;
  members.reserve(list->size());
  // Every element gives one member, in its position.
  for (const QJsonValue& element : *list) members.append(listenerGroupMemberWithDict(element));
  return members;
}

}  // namespace zq
