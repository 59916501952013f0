#pragma once
// A notice that someone commented on the user's content or replied to the user's comment.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQCommentNotice : public ZQBaseModel {
 public:
  qint64 msgId = 0;
  qint64 userId = 0;  // who commented or replied
  QString userNickName;
  QString userCover;
  double createTime = 0;  // milliseconds since 1970
  QString content;
  qint64 entityId = 0;
  qint64 entityType = 0;
  QString entityName;
  QString entityCover;
  qint64 readState = 0;
  QString entityAnthor;
  QString entityAnnouncer;
  qint64 commentId = 0;
  qint64 commentType = 0;  // 0 a comment on the user's content, 1 a reply to the user's comment
  qint64 cEntityId = 0;
  qint64 cEntityType = 0;
  qint64 entitySource = 0;
  QString pContent;  // the user's own comment that was replied to
  qint64 isV = 0;
  qint64 isMember = 0;
  QString extInfo;  // a JSON text with double quotes

  // No result unless the reply is an object whose "list" is a non-empty array.
  static ZQOptionalList<ZQCommentNotice> getCommentNoticeListWithDataSource(const QJsonValue& reply);
};

}  // namespace zq
