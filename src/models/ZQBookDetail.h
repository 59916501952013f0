#pragma once
// A book as its detail page, chapter list, player and database know it: the book plus its
// description with embedded links, download restrictions, rating, announcers and prices.
//
// The description travels in a stored form that carries the link data beside the text:
// Base64(plain description) "#???*&" Base64(extInfo). Link data is "||"-separated items of
// "|"-separated pieces: lead text, link address, link text.
#include "models/ZQBook.h"
#include "models/ZQPlayable.h"

#include <QStringList>

namespace zq {

struct ZQLinkRange {
  qsizetype location = 0;  // UTF-16 units into descWithLink
  qsizetype length = 0;
  bool operator==(const ZQLinkRange&) const = default;
};

class ZQBookDetail : public ZQBook, public ZQAlbumable {
 public:
  static const QString kDescMarker;  // "#???*&"

  qint64 length = 0;
  qint64 download = 0;
  qint64 cantDown = 0;  // non-zero: chapters may not be downloaded
  qint64 marked = 0;    // collected by the user
  QString commentMean;
  qint64 listenPrice = 0;
  qint64 downloadPrice = 0;
  QList<qint64> announcerIds;
  quint64 bookReward = 0;  // non-zero: tipping is offered
  QString bookVersion;
  bool haveLink = false;
  QList<ZQLinkRange> linkRanges;  // where each link's text stands in descWithLink
  QStringList linkAddresses;      // index-aligned with linkRanges
  QString descWithLink;

  // A detail carrying the book's list fields (absent book: setter defaults only), links checked.
  static std::shared_ptr<ZQBookDetail> initWithBook(const ZQBook* book);

  // The plain description (decoded from the stored form when the field holds one).
  QString desc() const;
  // The field as it is: plain text or the stored form.
  const QString& storedDesc() const { return m_desc; }
  void setDesc(const QString& value) { m_desc = value; }
  // The stored form built from the plain description and extInfo.
  QString saveDesc() const;
  // Recomputes extInfo (from a stored form), haveLink, linkRanges, linkAddresses,
  // descWithLink and the desc field. Running it on its own result changes nothing.
  void checkLink();

  bool isEqual(const ZQBaseModel* other) const override;
  std::shared_ptr<ZQPlayAlbum> convertToAlbum() const override;

  // Takes a fresher copy of the same book: every book and detail field as `other` holds
  // it, absent values included, except the identity (bId) and what only this client
  // knows (sort, update, enterPlayType, downloadedSectionCount, entityType, strategy).
  void combineBookDetail(const ZQBookDetail& other);

  static std::shared_ptr<ZQBookDetail> getBookDetailWithDatasource(const QJsonValue& reply,
                                                                   const ZQBook* book);
  static ZQOptionalList<ZQBookDetail> getSearchBookListWithDatasource(const QJsonValue& array);
  static ZQOptionalList<ZQBookDetail> getBookDetailListWithDict(const QJsonValue& reply);
  static ZQOptionalList<ZQBookDetail> getMyBookListWithDatasource(const QJsonValue& reply);
  // A value that is not an array gives an empty list.
  static ZQList<ZQBookDetail> getChargeBookListWithDataList(const QJsonValue& array);
  static std::shared_ptr<ZQBookDetail> convertToBookDetailFromEntity(const ZQEntity& entity);

 private:
  QString m_desc;
};

}  // namespace zq
