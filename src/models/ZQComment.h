#pragma once
// One comment of the comment sections of books, programmes and other pages.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQComment : public ZQBaseModel {
 public:
  qint64 cId = 0;
  QString cContent;
  qint64 cStarCount = 0;
  QString cNickName;
  double cLastModify = 0;  // seconds since 1970
  QString cCover;
  qint64 isMember = 0;
  qint64 isV = 0;
  qint64 isReg = 1;  // a new comment counts as from a registered user
  qint64 cUserId = 0;
  qint64 replyUserId = 0;  // 0 when the comment answers nobody
  QString replyNickname;
  qint64 isLike = 0;
  qint64 likeCounts = 0;

  // "" for an absent value.
  void setCContent(const QString& value);
  // "佚名" for an absent value.
  void setCNickName(const QString& value);

  // Empty list for a reply that is not an object; no list when its "list" is not an array.
  static ZQOptionalList<ZQComment> getCommentListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
