#pragma once
// A book or programme the user collected into one of their listen collections.
#include "models/ZQAudioEntity.h"

#include <QJsonValue>

namespace zq {

class ZQBookDetail;
class ZQProgramme;
class ZQListenCollection;

class ZQCollection : public ZQAudioEntity {
 public:
  qint64 collectId = 0;
  qint64 hot = 0;
  qint64 entityState = 0;
  qint64 updateState = 0;
  qint64 belongListenCollectionId = 0;  // the listen collection holding the item
  QString entityTitle;
  QString entityDesc;
  QString c_version = QStringLiteral("0");
  double updateTime = 0;  // seconds since 1970
  qint64 payType = 0;     // 0 free
  qint64 strategy = 0;    // raw membership bits

  // An absent text, or one reading "NULL" in any case, stores "".
  void setEntityTitle(const QString& value);
  void setEntityDesc(const QString& value);

  // Base64(title) "#" Base64(description); an absent text counts as empty.
  static QString unionTitleWithEntityTitle(const QString& title, const QString& desc);
  // The two decoded parts of such a union title: "" for a missing part, and an absent
  // text for a part that is not Base64 of UTF-8 text.
  static QString getEntityTitleWithUnionTitle(const QString& unionTitle);
  static QString getEntityDesWithUnionTittle(const QString& unionTitle);
  // The item-list reply of the collect download. No result for a reply that is not an
  // object; an empty list when it has no items.
  static ZQOptionalList<ZQCollection> getCollectionListWithData(const QJsonValue& reply);
  // The items of one listen collection ("getFolderEntities"): no result for a reply that is
  // not an object; an empty list when "list" is missing or not an array. The service's
  // book type 3 becomes the player's 4; the holding collection is the caller's to set.
  static ZQOptionalList<ZQCollection> convertServerDataToCollectionsFromData(const QJsonValue& reply);

  // A new item of `collection` (0, the local default collection, when none), filed now.
  static std::shared_ptr<ZQCollection> initCollectionWithBookDetail(const ZQBookDetail& book,
                                                                   const ZQListenCollection* collection);
  static std::shared_ptr<ZQCollection> initCollectionWithProgramme(const ZQProgramme& programme,
                                                                  const ZQListenCollection* collection);
  // The least catalogue records of the item: id, name, author, announcer, cover (and a
  // book's popularity).
  std::shared_ptr<ZQBookDetail> createBookDetailFromCollection() const;
  std::shared_ptr<ZQProgramme> createProgrammeFromCollection() const;
};

}  // namespace zq
