#include "models/ZQSystemNotice.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQSystemNotice> ZQSystemNotice::getSystemNoticeListithDataSource(const QJsonValue& reply) {
  return read::listOrNone<ZQSystemNotice>(reply, L("list"), [](ZQSystemNotice& n, const QJsonObject& o) {
    n.msgId = read::int64(o, L("msgId"));
    n.userId = read::int64(o, L("userId"));
    n.userNickName = read::text(o, L("userNick"));
    n.userCover = read::text(o, L("userCover"));
    n.createTime = read::real(o, L("createTime")) / 1000.0;  // the service sends milliseconds
    n.content = read::text(o, L("content"));
    n.readState = read::int64(o, L("state"));
  });
}

}  // namespace zq
