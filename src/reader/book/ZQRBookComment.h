#pragma once
// One comment on a reader book, as the comment pages carry it, with the list operations the
// detail tab uses and the conversions to and from the app's comment record.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQComment;
class ZQRBookComment;
using ZQRBookCommentPtr = std::shared_ptr<ZQRBookComment>;

class ZQRBookComment : public ZQRModel {
 public:
  qint64 commentId = 0;
  QString commentContent;
  qint64 cStarCount = 0;
  QString cNickName;
  qint64 cUserId = 0;
  qint64 bookId = 0;
  QString cLastModify;  // "yyyy-MM-dd HH:mm:ss" as the service writes it
  QString cCover;
  qint64 isV = 0;
  qint64 isMember = 0;
  qint64 isReg = 0;
  qint64 replyUserId = 0;
  QString replyNickname;

  // Copies each known key that is present (null counts as absent); integers accept numbers
  // and decimal texts, a value of the wrong kind leaves the field as it was.
  void setPropertyValueFromDict(const QJsonObject& dict) override;

  // A record from one dictionary; none for a value that is not an object.
  static ZQRBookCommentPtr bookCommetWithDict(const QJsonValue& dict);
  // One record per element (non-objects are skipped); none when no record results.
  static std::optional<QList<ZQRBookCommentPtr>> bookCommentsWithDicts(const QJsonValue& dicts);

  // True when a record of `comments` has this record's id.
  bool isContainedByComments(const QList<ZQRBookCommentPtr>& comments) const;
  // `first`, then each record of `second` whose id is not in `first` (duplicates within
  // `second` are both kept).
  static QList<ZQRBookCommentPtr> combineComments(const QList<ZQRBookCommentPtr>& first,
                                                  const QList<ZQRBookCommentPtr>& second);

  static std::shared_ptr<ZQComment> zqCommentWithZqBookComment(const ZQRBookComment& comment);
  static ZQRBookCommentPtr zqBookCommentWithzqComment(const ZQComment& comment);
};

}  // namespace zq

Q_DECLARE_METATYPE(zq::ZQRBookCommentPtr)
