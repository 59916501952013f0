/*
 * Fills book records from recommendation lists, single reply objects and entities, and guards
 * their texts and cover. The setters put defaults in place of empty values, while a field that a
 * parser does not set stays null. The cover is stored as received and brought to list size only
 * when read.
 */
#include "models/ZQBook.h"

#include "base/InternalNullExtention.h"
#include "base/ImageURL.h"
#include "models/ReplyList.h"
#include "models/ZQEntity.h"

namespace zq {

namespace {
const QString kBookAnonymous = QStringLiteral("佚名");
const QString kListCoverTail = QStringLiteral("180x254");
}  // namespace

void ZQBook::setName(const QString& value) { name = value.isEmpty() ? QStringLiteral("") : value; }

void ZQBook::setAuthor(const QString& value) { author = value.isEmpty() ? kBookAnonymous : value; }

void ZQBook::setAnnouncer(const QString& value) { announcer = value.isEmpty() ? kBookAnonymous : value; }

void ZQBook::setCover(const QString& value) { m_cover = value.isNull() ? QStringLiteral("") : value; }

QString ZQBook::cover() const {
  if (m_cover.isNull()) return QString();
  // A cover that already carries the size is returned as it is. This matters because a sized
  // result of cover() may be passed to setCover() again, as when a detail is built from a book.
  if (m_cover.contains(kListCoverTail)) return m_cover;
  return imageUrlWithSizeTail(kListCoverTail, m_cover);
}

bool ZQBook::isEqual(const ZQBaseModel* other) const {
  // The cast gives null for a null pointer or an unrelated record, so both compare as not equal.
  const auto* book = dynamic_cast<const ZQBook*>(other);
  return book && book->bId == bId;
}

ZQList<ZQBook> ZQBook::parseRecommendBookWithDataSource(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQBook>(reply, [](ZQBook& book, const QJsonObject& o) {
    book.bId = read::int64(o, QLatin1String("id"));
    book.setName(read::text(o, QLatin1String("name")));
    book.setAnnouncer(read::text(o, QLatin1String("announcer")));
    book.setCover(read::text(o, QLatin1String("cover")));
    book.hot = read::int64(o, QLatin1String("hot"));
    book.payType = read::int64(o, QLatin1String("payType"));
    // The absent list is folded into an empty one, so callers cannot tell a bad reply from one
    // without books.
    book.strategy = read::int64(o, QLatin1String("strategy"));
  }).value_or(ZQList<ZQBook>());
}

std::shared_ptr<ZQBook> ZQBook::getBookWithDataSource(const QJsonValue& value) {
  const auto object = read::object(value);
  if (!object) return nullptr;
  const QJsonObject& o = *object;
  auto book = std::make_shared<ZQBook>();
  // This form carries the book's id under "entityId", whereas recommendation rows use "id".
  book->bId = read::int64(o, QLatin1String("entityId"));
  book->setName(read::text(o, QLatin1String("name")));
  book->setAuthor(read::text(o, QLatin1String("author")));
  book->setAnnouncer(read::text(o, QLatin1String("announcer")));
  book->setCover(read::text(o, QLatin1String("cover")));
  book->payType = read::int64(o, QLatin1String("payType"));
  book->strategy = read::int64(o, QLatin1String("strategy"));
  return book;
}

std::shared_ptr<ZQBook> ZQBook::convertToBookFromEntity(const ZQEntity& entity) {
  // Author and announcer are not set and stay null, not "佚名".
  auto book = std::make_shared<ZQBook>();
  book->bId = entity.idAsInt64();
  book->setName(entity.et_name);
  book->setCover(entity.et_cover);
  return book;
}

}  // namespace zq
