#pragma once
// A banner picture of the book-category index. It points at a topic, a programme, an
// announcer or a category, and turns itself into the record of its target.
#include "models/ZQBaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace zq {

class ZQAnnouncer;
class ZQBKCategory;
class ZQProgramme;
class ZQTopic;

class ZQBKCategoryBanner : public ZQBaseModel {
 public:
  qint64 bId = 0;  // "id"
  qint64 bookId = 0;
  qint64 commentCount = 0;
  qint64 sections = 0;
  qint64 type = 0;
  qint64 publishType = 0;
  QString name;
  QString desc;
  QString lastModify;
  QString cover = QStringLiteral("");  // never absent
  QString insideCover;
  QString url;  // target id as decimal text

  // A text is kept; anything else, absence included, stores the empty text.
  void setCover(const QJsonValue& value);

  // The banners of "coverList"; none when the reply is not an object or "coverList" is
  // not a non-empty array.
  static ZQOptionalList<ZQBKCategoryBanner> getBKCategoryBannerListWithDataSource(const QJsonValue& reply);
  static std::shared_ptr<ZQBKCategoryBanner> getBKCategoryBannerWithDic(const QJsonObject& dict);

  // The id of the target: the integer of `url`, or `bookId` when that is 0.
  qint64 targetId() const;
  std::shared_ptr<ZQTopic> transationToTopic() const;
  std::shared_ptr<ZQProgramme> transationToProgramme() const;
  std::shared_ptr<ZQAnnouncer> transationToAnnouncer() const;
  std::shared_ptr<ZQBKCategory> transationToBKCatagory() const;

  // The reply keys; an absent text is written as the empty text.
  QJsonObject objectOfCategoryBanner() const;
};

// A recommendation entry of the book-category index: a topic with a picture, an
// announcer and a description.
class ZQBKCategoryRecommend : public ZQBaseModel {
 public:
  qint64 rId = 0;  // "id"
  qint64 topicId = 0;
  qint64 sections = 0;
  qint64 type = 0;
  QString name;
  QString topicName;
  QString cover;
  QString announcer;
  QString desc;

  // The entries of "recommendList"; none when the reply is not an object or the list is
  // not a non-empty array.
  static ZQOptionalList<ZQBKCategoryRecommend> getBKCategoryRecommendListWithDataSource(const QJsonValue& reply);
  static std::shared_ptr<ZQBKCategoryRecommend> getBKCategoryRecommendWithDic(const QJsonObject& dict);
  QJsonObject objectOfCategoryRecommend() const;
};

}  // namespace zq
