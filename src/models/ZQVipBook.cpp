/*
 * Builds VIP book records from JSON. The list parser passes each object element to the single-book
 * parser and reports an empty outcome as no list at all, so callers must test the optional before
 * using it.
 */
#include "models/ZQVipBook.h"

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQVipBook> ZQVipBook::initWithDict(const QJsonObject& dict) {
  auto b = std::make_shared<ZQVipBook>();
  b->bId = read::int64(dict, L("id"));
  b->name = read::text(dict, L("name"));
  b->author = read::text(dict, L("author"));
  b->announcer = read::text(dict, L("announcer"));
  b->hot = read::int64(dict, L("hot"));
  b->cover = read::text(dict, L("cover"));
  b->state = read::int64(dict, L("state"));
  b->sort = read::int64(dict, L("sort"));
  // Unlike the other text fields, this one is read by the helper that also takes a number.
  b->lastUpdateTime = read::textOrNumber(dict, L("lastUpdateTime"));
  b->listenPrice = read::int64(dict, L("listenPrice"));
  b->downPrice = read::int64(dict, L("downPrice"));
  b->commentCount = read::int64(dict, L("commentCount"));
  b->desc = read::text(dict, L("desc"));
  b->payType = read::int64(dict, L("payType"));
  b->strategy = read::int64(dict, L("strategy"));
  return b;
}

ZQOptionalList<ZQVipBook> ZQVipBook::vipRecommandBookListWithDicts(const QJsonArray& dicts) {
  ZQList<ZQVipBook> books;
  for (const QJsonValue& element : dicts) {
    if (element.isObject()) books.append(initWithDict(element.toObject()));
  }
  // An empty array and an array without objects both end here as nullopt, so a list that is
  // returned holds at least one book.
  if (books.isEmpty()) return std::nullopt;
  return books;
}

}  // namespace zq
