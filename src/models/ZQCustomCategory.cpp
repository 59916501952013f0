/*
 * Fills category-like entries from two kinds of reply, rankings and topics. Both parsers produce
 * the same type, so each stamps its own mark into cFId, which tells the entries apart later and
 * also shows how ccOther is to be read.
 */
#include "models/ZQCustomCategory.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

// These texts start empty but not null; desc is not among them and stays null until the topic
// parser sets it.
ZQCustomCategory::ZQCustomCategory() {
  cName = QStringLiteral("");
  cCover = QStringLiteral("");
  cDesc = QStringLiteral("");
  insideCover = QStringLiteral("");
}

ZQOptionalList<ZQCustomCategory> ZQCustomCategory::getBookRankingListWithDatasource(const QJsonValue& reply) {
  return read::listOrEmptyForNonObject<ZQCustomCategory>(reply, [](ZQCustomCategory& c, const QJsonObject& o) {
    c.cName = read::text(o, L("name"));
    c.ccType = read::int64(o, L("type"));
    c.cId = read::int64(o, L("id"));
    c.cFId = kRankingListMark;
    c.setCCover(o.value(L("cover")));
    // Needs ccType from above, since it picks the key: type 1 reads "sortType", every other type
    // "topicId".
    c.ccOther = read::int64(o, c.ccType == 1 ? L("sortType") : L("topicId"));
  });
}

ZQOptionalList<ZQCustomCategory> ZQCustomCategory::getBookTopicListWithDatasource(const QJsonValue& reply) {
  return read::listOrEmptyForNonObject<ZQCustomCategory>(reply, [](ZQCustomCategory& c, const QJsonObject& o) {
    c.cName = read::text(o, L("name"));
    c.ccType = read::int64(o, L("type"));
    c.cId = read::int64(o, L("id"));
    c.cFId = kTopicListMark;
    c.setCCover(o.value(L("cover")));
    c.ccOther = read::int64(o, L("isTop"));
    c.desc = read::text(o, L("desc"));
  });
}

}  // namespace zq
