#include "models/ZQDynamic.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQDynamic> ZQDynamic::getDynamicsWithData(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQDynamic>(reply, [](ZQDynamic& d, const QJsonObject& o) {
    d.dy_id = read::int64(o, L("contentId"));
    d.dy_userId = read::int64(o, L("userId"));
    d.dy_nickName = read::text(o, L("userNick"));
    d.dy_userCover = read::text(o, L("userCover"));
    d.contentType = read::int64(o, L("contentType"));
    d.dy_des = read::text(o, L("description"));
    d.dy_createTime = read::real(o, L("createTime"));
    d.dy_commentCount = read::int64(o, L("commentCount"));
    d.dy_entityId = read::int64(o, L("entityId"));
    d.dy_entityType = read::int64(o, L("entityType"));
    d.dy_entityName = read::text(o, L("entityName"));
    d.dy_entityCover = read::text(o, L("entityCover"));
    d.dy_entityAnnouncer = read::text(o, L("announcer"));
    d.entitySource = read::int64(o, L("source"));
    d.dy_flag = read::int64(o, L("flag"));
  });
}

}  // namespace zq
