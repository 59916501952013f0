#pragma once
// An audiobook as lists, banners, recommendations, collections and the listening history
// show it. Texts with defaults (name, author, announcer, cover) go through their setters;
// a book no setter touched keeps them absent.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQEntity;

class ZQBook : public ZQBaseModel {
 public:
  qint64 bId = 0;  // the equality key
  qint64 hot = 0;  // play count
  qint64 sections = 0;
  // Serial state exactly as the service sends it (1 serialising, 2 finished by the list rows).
  qint64 state = 0;
  qint64 sort = 0;
  qint64 commentCount = 0;
  qint64 isMarked = 0;
  QString name;
  QString author;
  QString announcer;
  QString update;
  qint64 refId = 0;  // the same book in the reader module when positive
  QString categoryName;
  double lastUpdateTime = 0;  // seconds since 1970
  qint64 enterPlayType = 0;
  qint64 bParentId = 0;
  qint64 bCategoryId = 0;
  qint64 downloadedSectionCount = 0;
  qint64 recordId = 0;
  qint64 updateState = 0;
  qint64 recordStatus = 0;
  qint64 like = 0;
  qint64 entityType = 0;
  QString extInfo;  // link data of the description
  qint64 payType = 0;   // raw pay type: 0 free
  qint64 strategy = 0;  // raw membership bits

  // "" for an absent or empty value.
  void setName(const QString& value);
  // "佚名" for an absent or empty value.
  void setAuthor(const QString& value);
  void setAnnouncer(const QString& value);
  // "" for an absent value; any text is kept as given.
  void setCover(const QString& value);

  // The cover in its list size ("180x254"); absent when never set, "" when set empty.
  QString cover() const;
  // The cover as stored (what the database keeps).
  const QString& storedCover() const { return m_cover; }

  // Same id, and `other` is of the receiver's class or derives from it.
  virtual bool isEqual(const ZQBaseModel* other) const;

  static ZQList<ZQBook> parseRecommendBookWithDataSource(const QJsonValue& reply);
  static std::shared_ptr<ZQBook> getBookWithDataSource(const QJsonValue& value);
  static std::shared_ptr<ZQBook> convertToBookFromEntity(const ZQEntity& entity);

 protected:
  // Takes the other book's cover exactly as stored, an absent one included.
  void copyStoredCover(const ZQBook& other) { m_cover = other.m_cover; }

 private:
  QString m_cover;
};

}  // namespace zq
