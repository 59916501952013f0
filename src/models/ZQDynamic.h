#pragma once
// An item of the dynamics feed: what a user did (created or updated a programme, published
// or updated a book, commented on, collected or shared a book or programme), with the
// user's own text. Five of its texts are never absent (empty instead); the author's avatar
// address is absent when the reply gave none.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>
#include <optional>

namespace zq {

class ZQDynamic : public ZQBaseModel {
 public:
  qint64 dy_id = 0;
  qint64 dy_userId = 0;
  QString dy_nickName = QStringLiteral("");
  QString dy_userCover;
  qint64 contentType = 0;
  QString dy_des = QStringLiteral("");
  double dy_createTime = 0;  // milliseconds since 1970
  qint64 dy_commentCount = 0;
  qint64 dy_entityId = 0;
  qint64 dy_entityType = 0;  // 4 a book; 1 and 2 a programme
  QString dy_entityName = QStringLiteral("");  // empty when the item no longer exists
  QString dy_entityCover = QStringLiteral("");
  QString dy_entityAnnouncer = QStringLiteral("");
  qint64 entitySource = 0;
  qint64 dy_flag = 0;

  // A text value is stored as it is; anything else (absent, null, a number, an array, an
  // object) as the empty text.
  void setDy_nickName(const QJsonValue& value) { dy_nickName = guardedText(value); }
  void setDy_des(const QJsonValue& value) { dy_des = guardedText(value); }
  void setDy_entityName(const QJsonValue& value) { dy_entityName = guardedText(value); }
  void setDy_entityCover(const QJsonValue& value) { dy_entityCover = guardedText(value); }
  void setDy_entityAnnouncer(const QJsonValue& value) { dy_entityAnnouncer = guardedText(value); }

  // One record from one reply object; a value that is no object gives a record of zeros
  // and empty texts.
  static std::shared_ptr<ZQDynamic> dynamicWithDictinoary(const QJsonValue& value);
  // No result for a reply that is not an object; an empty list when it has no items.
  static ZQOptionalList<ZQDynamic> getDynamicsWithData(const QJsonValue& reply);

  // What the author did, starting with one blank (" 评论了书籍"); nothing for a content
  // type without a text.
  std::optional<QString> getCommentSummary() const;
  // The author's marks, read as a plain announcer reads its flag.
  bool isVerifyDynamicsUser() const;
  bool isMemberDynamicsUser() const;

 private:
  static QString guardedText(const QJsonValue& value);
  void fillFromObject(const QJsonObject& object);
};

}  // namespace zq
