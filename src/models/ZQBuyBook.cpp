/*
 * Reads bought books from a reply, as a list or as one object, through one shared field reader, so
 * a record is filled alike either way.
 */
#include "models/ZQBuyBook.h"

#include "models/ReplyList.h"
#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;

// A key added here reaches both the list and the single book.
void fill(ZQBuyBook& b, const QJsonObject& o) {
  b.pId = read::int64(o, L("id"));
  b.name = read::textOrNumber(o, L("name"));
  b.desc = read::textOrNumber(o, L("desc"));
  b.author = read::textOrNumber(o, L("author"));
  b.cover = read::text(o, L("cover"));
  b.type = read::textOrNumber(o, L("type"));
  b.playCount = read::int64(o, L("playCount"));
  b.announcer = read::textOrNumber(o, L("announcer"));
  b.state = read::int64(o, L("state"));
  b.payType = read::int64(o, L("payType"));
  b.strategy = read::int64(o, L("strategy"));
}
}  // namespace

ZQOptionalList<ZQBuyBook> ZQBuyBook::getBuyBookWithData(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQBuyBook>(reply, fill);
}

std::shared_ptr<ZQBuyBook> ZQBuyBook::getBuyBookDetailWithDataSource(const QJsonValue& value) {
  const auto o = read::object(value);
  // Tested before the record is made, so a non-object gives a null pointer and not a book full of
  // defaults.
  if (!o) return nullptr;
  auto book = std::make_shared<ZQBuyBook>();
  fill(*book, *o);
  return book;
}

}  // namespace zq
