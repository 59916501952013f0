/*
 * Builds collection records from two reply layouts and from local books or programmes, and turns
 * them back into sparse book or programme records. Every builder cleans the title and description
 * through the setters, then packs both into one union title of two Base64 parts joined by '#'. The
 * two getters take that title apart again. Times are stored in seconds, and books carry entity
 * type 4 whichever builder made them.
 */
#include "models/ZQCollection.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include "models/ReplyList.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"

namespace zq {

namespace {
using L = QLatin1String;

// The result is never null: an absent text and the word "null" in any letter case both become the
// empty text.
QString normalised(const QString& value) {
  if (value.isNull() || value.compare(L("NULL"), Qt::CaseInsensitive) == 0) return QStringLiteral("");
  return value;
}

// Decodes `part` into `out` as QByteArray::fromBase64Encoding does with
// AbortOnBase64DecodingErrors (the standard alphabet, one or two '=' only at the end of a
// length that is a multiple of four, unpadded input allowed): false where that fails.
// Read in place, with no Latin-1 copy and no array made for the bytes.
bool decodeBase64(QStringView part, QVarLengthArray<char, 192>& out) {
  // On failure the buffer may already hold some decoded bytes, so the caller must drop it when the
  // result is false.
  const qsizetype size = part.size();
  // Holds the bits not yet written, with count telling how many. For "TWE=", T and W give 12 bits:
  // 77 ('M') is written and 4 bits stay. E makes 10: 97 ('a') is written and 2 zero bits stay. The
  // '=' then ends the loop with "Ma".
  quint32 bits = 0;
  int count = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t ch = part[i].unicode();
    int d;
    // Characters are compared as UTF-16 units, so anything outside the alphabet, spaces and line
    // breaks included, fails. An '=' ends the loop only as the last character, or as the one
    // before a last '='; "TQ==" passes and "TQ=" fails on its length.
    if (ch >= 'A' && ch <= 'Z') d = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') d = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') d = ch - '0' + 52;
    else if (ch == '+') d = 62;
    else if (ch == '/') d = 63;
    else if (ch == '=' && size % 4 == 0 && (i == size - 1 || (i == size - 2 && part[i + 1] == u'='))) break;
    else return false;
    bits = (bits << 6) | quint32(d);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.append(char(bits >> count));
      // Clears the bits just written. At most 4 remain, so the next digits never push the value
      // past 12 bits.
      bits &= (1u << count) - 1;
    }
  }
  // Fewer than eight leftover bits are dropped without producing a byte.
  return true;
}

// One part of a union title: "" when empty or missing, an absent text when it is not
// Base64 of UTF-8 text.
QString unionPart(const QString& unionTitle, int index) {
  if (unionTitle.isNull()) return QStringLiteral("");
  // The part between the index-th and the next '#', found in place.
  qsizetype start = 0;
  // Skips one '#' per step. For index 0 nothing is skipped, so a title without any '#' is read
  // whole as part 0, while its part 1 is empty.
  for (int i = 0; i < index; ++i) {
    const qsizetype hash = unionTitle.indexOf(u'#', start);
    if (hash < 0) return QStringLiteral("");
    start = hash + 1;
  }
  const qsizetype hash = unionTitle.indexOf(u'#', start);
  const QStringView part = QStringView(unionTitle).sliced(start, (hash < 0 ? unionTitle.size() : hash) - start);
  if (part.isEmpty()) return QStringLiteral("");
  QVarLengthArray<char, 192> decoded;
  if (!decodeBase64(part, decoded)) return QString();
  // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
  // later call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(decoded.constData(), decoded.size()));
  // Has to come after the text is built: decode() only prepares the work, and the conversion to
  // QString carries it out and sets the error state.
  if (utf8.hasError()) return QString();
  return text;
}
}  // namespace

void ZQCollection::setEntityTitle(const QString& value) { entityTitle = normalised(value); }
void ZQCollection::setEntityDesc(const QString& value) { entityDesc = normalised(value); }

// Encoding keeps the separator unambiguous, since '#' is not in the Base64 alphabet and a '#'
// inside a title is hidden. "Ma" with an empty description gives "TWE=#".
QString ZQCollection::unionTitleWithEntityTitle(const QString& title, const QString& desc) {
  return QString::fromLatin1(title.toUtf8().toBase64()) + u'#' + QString::fromLatin1(desc.toUtf8().toBase64());
}

QString ZQCollection::getEntityTitleWithUnionTitle(const QString& unionTitle) { return unionPart(unionTitle, 0); }

QString ZQCollection::getEntityDesWithUnionTittle(const QString& unionTitle) { return unionPart(unionTitle, 1); }

ZQOptionalList<ZQCollection> ZQCollection::getCollectionListWithData(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQCollection>(reply, [](ZQCollection& c, const QJsonObject& o) {
    c.collectId = read::int64(o, L("collectionId"));
    c.entityId = read::int64(o, L("id"));
    const qint64 type = read::int64(o, L("entityType"));
    c.entityType = type == 3 ? 4 : type;  // the service's book type 3 is the player's 4
    c.setEntityTitle(read::text(o, L("name")));
    c.setEntityDesc(read::text(o, L("desc")));
    // Uses the fields and not the raw reply texts, so the setters must run first; a description
    // sent as "NULL" then becomes an empty second part.
    c.setTitle(unionTitleWithEntityTitle(c.entityTitle, c.entityDesc));
    c.setCover(read::text(o, L("cover")));
    c.setAnnouncer(read::text(o, L("announcer")));
    c.setAuthor(read::text(o, L("userNick")));
    c.commentCount = read::int64(o, L("commentCount"));
    c.audioCount = read::int64(o, L("sections"));
    c.hot = read::int64(o, L("hot"));
    c.entityState = read::int64(o, L("state"));
    c.updateState = read::int64(o, L("updateState"));
    c.source = read::int64(o, L("source"));
    c.c_version = read::textOrNumber(o, L("version"));
    if (c.c_version.isNull()) c.c_version = QStringLiteral("0");
    c.belongListenCollectionId = read::int64(o, L("folderId"));
    // Milliseconds to seconds, the unit the local builders store: 1500 becomes 1.5.
    c.updateTime = read::real(o, L("collectTime")) / 1000.0;
  });
}

// Same record from a different layout: the entity's id is under "entityId", the text under
// "description" and the author under "author". Payment type and strategy are read here, while
// entity state, source, version and folder keep their defaults.
ZQOptionalList<ZQCollection> ZQCollection::convertServerDataToCollectionsFromData(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQCollection>(reply, [](ZQCollection& c, const QJsonObject& o) {
    c.setEntityTitle(read::text(o, L("name")));
    c.setEntityDesc(read::text(o, L("description")));
    c.setTitle(unionTitleWithEntityTitle(c.entityTitle, c.entityDesc));
    c.setCover(read::text(o, L("cover")));
    c.setAuthor(read::text(o, L("author")));
    c.setAnnouncer(read::text(o, L("announcer")));
    c.collectId = read::int64(o, L("collectionId"));
    c.commentCount = read::int64(o, L("commentCount"));
    c.entityId = read::int64(o, L("entityId"));
    const qint64 type = read::int64(o, L("entityType"));
    // The same book type mapping as in the other reader; both must agree, or one book would appear
    // under two types.
    c.entityType = type == 3 ? 4 : type;
    c.hot = read::int64(o, L("hot"));
    c.updateTime = read::real(o, L("collectTime")) / 1000.0;
    c.updateState = read::int64(o, L("updateState"));
    c.audioCount = read::int64(o, L("sections"));
    c.payType = read::int64(o, L("payType"));
    c.strategy = read::int64(o, L("strategy"));
  });
}

std::shared_ptr<ZQCollection> ZQCollection::initCollectionWithBookDetail(const ZQBookDetail& book,
                                                                         const ZQListenCollection* collection) {
  auto c = std::make_shared<ZQCollection>();
  c->entityId = book.bId;
  // The type the reply readers also give books, so local and fetched records match.
  c->entityType = 4;
  c->setEntityTitle(book.name);
  // desc() yields the plain text even when the book holds the stored form, which keeps link data
  // out of the union title.
  c->setEntityDesc(book.desc());
  c->setTitle(unionTitleWithEntityTitle(c->entityTitle, c->entityDesc));
  c->setCover(book.storedCover());
  c->setAnnouncer(book.announcer);
  c->setAuthor(book.author);
  c->audioCount = book.sections;
  c->commentCount = book.commentCount;
  c->entityState = book.state;
  c->hot = book.hot;
  c->source = 1;
  c->payType = book.payType;
  c->strategy = book.strategy;
  c->updateTime = read::nowSeconds();
  // A null collection is allowed and means folder 0.
  c->belongListenCollectionId = collection ? collection->folderId : 0;
  return c;
}

std::shared_ptr<ZQCollection> ZQCollection::initCollectionWithProgramme(const ZQProgramme& programme,
                                                                        const ZQListenCollection* collection) {
  auto c = std::make_shared<ZQCollection>();
  c->entityId = programme.pId;
  c->entityType = 2;
  // A programme's play count serves as its popularity figure.
  c->hot = programme.playCount;
  c->setEntityTitle(programme.name);
  c->setEntityDesc(programme.desc);
  c->setTitle(unionTitleWithEntityTitle(c->entityTitle, c->entityDesc));
  c->setCover(programme.cover);
  c->setAnnouncer(programme.announcer);
  c->setAuthor(programme.nickName);
  c->audioCount = programme.sections;
  c->commentCount = programme.commentCount;
  c->source = programme.sourceType;
  c->updateTime = read::nowSeconds();
  c->belongListenCollectionId = collection ? collection->folderId : 0;
  return c;
}

// Fills only id, name, author, announcer, popularity and cover; prices, description and section
// count stay at their defaults. The entity type is not checked, so the caller must know that this
// is a book.
std::shared_ptr<ZQBookDetail> ZQCollection::createBookDetailFromCollection() const {
  auto book = std::make_shared<ZQBookDetail>();
  book->bId = entityId;
  book->setName(entityTitle);
  book->setAuthor(author);
  book->setAnnouncer(announcer);
  book->hot = hot;
  book->setCover(cover);
  return book;
}

// The caller must likewise know that this is a programme. The play count is not restored from the
// popularity figure, nor are the description and section count.
std::shared_ptr<ZQProgramme> ZQCollection::createProgrammeFromCollection() const {
  auto programme = std::make_shared<ZQProgramme>();
  programme->pId = entityId;
  programme->name = entityTitle;
  programme->author = author;
  programme->announcer = announcer;
  programme->cover = cover;
  return programme;
}

}  // namespace zq
