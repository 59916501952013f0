/*
 * Builds the detailed record of a book and manages its description together with the links shown
 * above it. The description is held either as plain text or packed, as Base64 text, marker and
 * Base64 link data; desc() reads both forms. checkLink() unpacks or builds the packed form and
 * works out the link ranges, so it has to run after the description and extInfo are set. The list
 * parsers here do not call it.
 */
#include "models/ZQBookDetail.h"

#include "models/ReplyList.h"
#include "models/ZQEntity.h"
#include "models/ZQPlayAlbum.h"

#include <QStringDecoder>

namespace zq {

// None of these characters belongs to the Base64 alphabet, so the marker cannot occur inside an
// encoded piece and splitting at it is unambiguous.
const QString ZQBookDetail::kDescMarker = QStringLiteral("#???*&");

namespace {

// Encoding goes through UTF-8 so that Chinese text survives; Base64 output is plain ASCII, which
// makes the Latin-1 step lossless.
QString base64Text(const QString& text) {
  return QString::fromLatin1(text.toUtf8().toBase64());
}

// Base64 read as UTF-8 text; absent when the bytes are not UTF-8.
QString textFromBase64(QStringView base64) {
  const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder(bytes);
  if (decoder.hasError()) return QString();
  // Null is kept for bytes that failed to decode; an empty input is valid and gives the empty
  // text.
  return text.isNull() ? QStringLiteral("") : text;
}

// Search rows carry date and time, the detail reply only a date, so each parser needs its own
// pattern.
const QString kDateTimePattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");

}  // namespace

std::shared_ptr<ZQBookDetail> ZQBookDetail::initWithBook(const ZQBook* book) {
  auto detail = std::make_shared<ZQBookDetail>();
  if (book) {
    detail->recordId = book->recordId;
    detail->updateState = book->updateState;
    detail->bId = book->bId;
    detail->hot = book->hot;
    detail->state = book->state;
    detail->sort = book->sort;
    detail->sections = book->sections;
    detail->setName(book->name);
    detail->setAuthor(book->author);
    detail->setAnnouncer(book->announcer);
    // Takes the cover in list size, not the stored one; combineBookDetail() copies the stored form
    // instead.
    detail->setCover(book->cover());
    detail->update = book->update;
    detail->lastUpdateTime = book->lastUpdateTime;
    detail->bParentId = book->bParentId;
    detail->bCategoryId = book->bCategoryId;
    detail->extInfo = book->extInfo;
    detail->payType = book->payType;
  } else {
    // Passing null texts through the setters gives a detail without a book its defaults: an empty
    // name and cover, and "佚名" for author and announcer.
    detail->setName(QString());
    detail->setAuthor(QString());
    detail->setAnnouncer(QString());
    detail->setCover(QString());
  }
  detail->checkLink();
  return detail;
}

QString ZQBookDetail::desc() const {
  const qsizetype marker = m_desc.indexOf(kDescMarker);
  if (marker < 0) return m_desc;
  // The part before the marker is the encoded description. A marker at position 0 means an empty
  // description and gives the empty text.
  return textFromBase64(QStringView(m_desc).left(marker));
}

QString ZQBookDetail::saveDesc() const {
  const QString plain = desc();
  return base64Text(plain) + kDescMarker + base64Text(extInfo);
}

// Link data inside a packed description takes precedence over the current extInfo. Without link
// data only haveLink changes, apart from extInfo itself; with it, the ranges, addresses and
// combined text are rebuilt from scratch, so a second call on the same data gives the same result.
void ZQBookDetail::checkLink() {
  if (!m_desc.isEmpty() && m_desc.contains(kDescMarker)) {
    const QStringList pieces = m_desc.split(kDescMarker);
    extInfo = textFromBase64(pieces.value(1));
  }
  if (extInfo.isEmpty()) {
    haveLink = false;
    return;
  }
  haveLink = true;
  QString header;
  qsizetype offset = 0;
  QList<ZQLinkRange> ranges;
  QStringList addresses;
  // Items are separated by "||" and hold prefix, address and link text separated by "|". An empty
  // address cannot be expressed, since its two bars would end the item.
  const QStringList items = extInfo.split(QStringLiteral("||"));
  for (const QString& item : items) {
    const QStringList parts = item.split(u'|');
    if (parts.size() < 3) continue;
    header += parts[0] + parts[2] + u'\n';
    addresses.append(parts[1]);
    // The range covers the link text only, counted in UTF-16 units. For "A:|u1|Book||B:|u2|More"
    // the header is "A:Book", newline, "B:More", newline: the first range is {2, 4}, offset
    // becomes 7 with the newline counted, and the second range is {9, 4}.
    const ZQLinkRange range{offset + parts[0].size(), parts[2].size()};
    ranges.append(range);
    offset = range.location + range.length + 1;
  }
  const QString plain = desc();
  // The header must stay in front: the ranges count from its start and would point at the wrong
  // characters if anything preceded it.
  descWithLink = header + plain;
  linkRanges = ranges;
  linkAddresses = addresses;
  // plain was decoded before this assignment, so an already packed description is packed again
  // from its readable text and not from its encoded form.
  m_desc = base64Text(plain) + kDescMarker + base64Text(extInfo);
}

bool ZQBookDetail::isEqual(const ZQBaseModel* other) const {
  // Stricter than the base class: a plain ZQBook with the same id is not equal to a detail,
  // although the book itself, asked the other way round, says it is.
  const auto* detail = dynamic_cast<const ZQBookDetail*>(other);
  return detail && detail->bId == bId;
}

std::shared_ptr<ZQPlayAlbum> ZQBookDetail::convertToAlbum() const {
  auto album = std::make_shared<ZQPlayAlbum>();
  album->albumIdValue = bId;
  album->name = name;
  album->desc = desc();
  album->like = marked != 0;
  album->coverUrl = cover();
  album->artistIds = announcerIds;
  album->artistName = announcer;
  // lock() gives null when no shared_ptr owns this detail, so origin is set only for shared
  // records. The const cast is needed because this method is const while the album holds a mutable
  // record.
  album->origin = std::const_pointer_cast<ZQBaseModel>(
      std::static_pointer_cast<const ZQBaseModel>(weak_from_this().lock()));
  album->entityType = 4;
  album->trackCount = quint64(sections);
  return album;
}

std::shared_ptr<ZQBookDetail> ZQBookDetail::getBookDetailWithDatasource(const QJsonValue& reply,
                                                                        const ZQBook* book) {
  const auto object = read::object(reply);
  if (!object) return nullptr;
  const QJsonObject& o = *object;
  // The book supplies what the reply does not carry, above all bId, which stays 0 without a book.
  // Fields read below are overwritten even when their key is missing, so an absent "name" replaces
  // the book's name with the empty text.
  auto detail = initWithBook(book);
  detail->setName(read::text(o, QLatin1String("name")));
  detail->setAuthor(read::text(o, QLatin1String("author")));
  detail->setAnnouncer(read::text(o, QLatin1String("announcer")));
  detail->hot = read::int32(o, QLatin1String("play"));
  detail->download = read::int32(o, QLatin1String("download"));
  detail->cantDown = read::int32(o, QLatin1String("cantDown"));
  detail->setCover(read::text(o, QLatin1String("cover")));
  detail->state = read::int32(o, QLatin1String("state"));
  detail->setDesc(read::text(o, QLatin1String("desc")));
  detail->length = read::int32(o, QLatin1String("length"));
  detail->sections = read::int32(o, QLatin1String("sections"));
  detail->like = read::int64(o, QLatin1String("isLike"));
  detail->extInfo = read::text(o, QLatin1String("extInfo"));
  detail->lastUpdateTime = read::date(o, QLatin1String("update"), kDatePattern);
  detail->categoryName = read::text(o, QLatin1String("type"));
  detail->sort = read::int32(o, QLatin1String("sort"));
  detail->commentMean = read::text(o, QLatin1String("commentMean"));
  detail->commentCount = read::int64(o, QLatin1String("commentCount"));
  detail->payType = read::int64(o, QLatin1String("payType"));
  detail->bookReward = read::uint64(o, QLatin1String("rewarded"));
  detail->refId = read::realToInt64(o, QLatin1String("refId"));
  detail->strategy = read::int64(o, QLatin1String("strategy"));
  // initWithBook() has already run this for the book's own link data; it must run again now that
  // description and extInfo come from the reply.
  detail->checkLink();
  return detail;
}

ZQOptionalList<ZQBookDetail> ZQBookDetail::getSearchBookListWithDatasource(const QJsonValue& array) {
  return read::listOfArray<ZQBookDetail>(array, [](ZQBookDetail& d, const QJsonObject& o) {
    d.bId = read::int64(o, QLatin1String("id"));
    d.setName(read::text(o, QLatin1String("name")));
    d.setAuthor(read::text(o, QLatin1String("author")));
    d.setAnnouncer(read::text(o, QLatin1String("announcer")));
    d.setCover(read::text(o, QLatin1String("cover")));
    d.hot = read::int32(o, QLatin1String("hot"));
    d.state = read::int32(o, QLatin1String("state"));
    d.sort = read::int32(o, QLatin1String("sort"));
    d.sections = read::int32(o, QLatin1String("sections"));
    d.commentCount = read::int32(o, QLatin1String("commentCount"));
    d.lastUpdateTime = read::date(o, QLatin1String("lastUpdateTime"), kDateTimePattern);
    d.updateState = read::int64(o, QLatin1String("updateState"));
    d.categoryName = read::text(o, QLatin1String("typeName"));
    d.setDesc(read::text(o, QLatin1String("desc")));
    d.payType = read::int64(o, QLatin1String("payType"));
    d.strategy = read::int64(o, QLatin1String("strategy"));
  });
}

ZQOptionalList<ZQBookDetail> ZQBookDetail::getBookDetailListWithDict(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  // A missing "list" is passed on as an undefined value, so listOfArray decides what a non-array
  // gives.
  return getSearchBookListWithDatasource(object->value(QLatin1String("list")));
}

ZQOptionalList<ZQBookDetail> ZQBookDetail::getMyBookListWithDatasource(const QJsonValue& reply) {
  return read::listOrEmptyForNonObject<ZQBookDetail>(reply, [](ZQBookDetail& d, const QJsonObject& o) {
    d.bId = read::int64(o, QLatin1String("bookId"));
    d.setName(read::text(o, QLatin1String("bookName")));
    d.setAnnouncer(read::text(o, QLatin1String("announcer")));
    d.setCover(read::text(o, QLatin1String("cover")));
    d.hot = read::int32(o, QLatin1String("hot"));
    d.state = read::int32(o, QLatin1String("state"));
    d.sections = read::int32(o, QLatin1String("sections"));
    // Here the time comes as a number and is stored directly, unlike the date texts of the search
    // and detail replies, so an absent value gives 0 and not the current time.
    d.lastUpdateTime = read::real(o, QLatin1String("updateTime"));
    const QString desc = read::text(o, QLatin1String("desc"));
    d.setDesc(desc.isNull() ? QStringLiteral("") : desc);
    d.payType = read::int64(o, QLatin1String("payType"));
    d.strategy = read::int64(o, QLatin1String("strategy"));
  });
}

ZQList<ZQBookDetail> ZQBookDetail::getChargeBookListWithDataList(const QJsonValue& array) {
  return read::listOfArray<ZQBookDetail>(array, [](ZQBookDetail& d, const QJsonObject& o) {
    d.bId = read::int64(o, QLatin1String("id"));
    d.setName(read::text(o, QLatin1String("name")));
    d.setAnnouncer(read::text(o, QLatin1String("announcer")));
    d.setCover(read::text(o, QLatin1String("cover")));
    d.hot = read::int32(o, QLatin1String("hot"));
    d.state = read::int64(o, QLatin1String("state"));
    const QString desc = read::text(o, QLatin1String("desc"));
    d.setDesc(desc.isNull() ? QStringLiteral("") : desc);
  }).value_or(ZQList<ZQBookDetail>());
}

std::shared_ptr<ZQBookDetail> ZQBookDetail::convertToBookDetailFromEntity(const ZQEntity& entity) {
  const auto book = ZQBook::convertToBookFromEntity(entity);
  // The intermediate book has a null author and announcer; initWithBook() passes them through the
  // setters, so the detail shows "佚名" for both.
  return initWithBook(book.get());
}

// Takes over the other detail's values but keeps this record's bId. Fields are assigned directly,
// not through setters, so null texts and zeros overwrite existing values as well.
void ZQBookDetail::combineBookDetail(const ZQBookDetail& other) {
  hot = other.hot;
  sections = other.sections;
  state = other.state;
  commentCount = other.commentCount;
  isMarked = other.isMarked;
  name = other.name;
  author = other.author;
  announcer = other.announcer;
  copyStoredCover(other);
  refId = other.refId;
  categoryName = other.categoryName;
  lastUpdateTime = other.lastUpdateTime;
  bParentId = other.bParentId;
  bCategoryId = other.bCategoryId;
  recordId = other.recordId;
  updateState = other.updateState;
  recordStatus = other.recordStatus;
  like = other.like;
  extInfo = other.extInfo;
  payType = other.payType;
  length = other.length;
  download = other.download;
  cantDown = other.cantDown;
  marked = other.marked;
  commentMean = other.commentMean;
  m_desc = other.m_desc;
  listenPrice = other.listenPrice;
  downloadPrice = other.downloadPrice;
  announcerIds = other.announcerIds;
  bookReward = other.bookReward;
  bookVersion = other.bookVersion;
  // These four belong with m_desc and extInfo: the ranges are positions in descWithLink, so they
  // are copied together, with no call to checkLink().
  haveLink = other.haveLink;
  linkRanges = other.linkRanges;
  linkAddresses = other.linkAddresses;
  descWithLink = other.descWithLink;
}

}  // namespace zq
