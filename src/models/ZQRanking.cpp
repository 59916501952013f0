/*
 * Reads the book city rankings, each with its name, type and books. The outer list goes through
 * the shared helper, and the nested "bookList" is walked by hand, with rankedBook making one book
 * per object element.
 */
#include "models/ZQRanking.h"

#include "models/ReplyList.h"
#include "models/ZQBook.h"

namespace zq {

namespace {
using L = QLatin1String;

std::shared_ptr<ZQBook> rankedBook(const QJsonObject& o) {
  auto b = std::make_shared<ZQBook>();
  // Announcer, author, cover and name go through the book's setters; the other fields are assigned
  // directly.
  b->setAnnouncer(read::text(o, L("announcer")));
  b->setAuthor(read::text(o, L("author")));
  b->commentCount = read::int64(o, L("commentCount"));
  b->setCover(read::text(o, L("cover")));
  b->hot = read::int64(o, L("hot"));
  b->bId = read::int64(o, L("id"));
  b->setName(read::text(o, L("name")));
  b->sections = read::int64(o, L("sections"));
  b->lastUpdateTime = read::real(o, L("lastUpdateTime"));
  b->state = read::int64(o, L("state"));
  b->payType = read::int64(o, L("payType"));
  b->strategy = read::int64(o, L("strategy"));
  return b;
}
}  // namespace

ZQOptionalList<ZQRanking> ZQRanking::getBookCityRanklistWithData(const QJsonValue& reply) {
  return read::listOrEmptyForNonObject<ZQRanking>(reply, [](ZQRanking& r, const QJsonObject& o) {
    r.name = read::text(o, L("rankName"));
    r.rankType = read::int64(o, L("rankType"));
    // A ranking without this array is still kept, with an empty book list.
    if (const auto books = read::array(o, L("bookList"))) {
      r.bookList.reserve(books->size());
      for (const QJsonValue& book : *books) {
        // Anything but an object is skipped, so the size reserved above is an upper bound.
        if (book.isObject()) r.bookList.append(rankedBook(book.toObject()));
      }
    }
  });
}

}  // namespace zq
