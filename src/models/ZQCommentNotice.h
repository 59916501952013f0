#pragma once
// A notice that someone commented on the user's content or replied to the user's comment.
#include "models/ZQBaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

namespace zq {

class ZQComment;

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

  // The commented item is gone: its name is missing, empty or "<null>".
  bool checkRemove() const;
  // The object a JSON text holds; none for an empty text, one that does not parse or one
  // that holds anything but an object.
  static std::optional<QJsonObject> analyseJsonWithString(const QString& text);
  // "书籍: N    被收藏: M    更新: <relative time>" of a commented listen collection
  // (item type 7), from `extInfo`; empty when it holds no object.
  QString collectionFolderInfo() const;
  // What the user's commented dynamic was about (item type 5, kind 0): `activeNickName`
  // followed by the reason text of `extInfo`'s "contentType" and "srcEntityType"; empty
  // when `extInfo` holds no object or the pair has no reason.
  QString dynamicReasonInfo(const QString& activeNickName) const;
  // The reason text (each beginning with a blank), empty for a content type without one.
  static QString getDynamicReasonWithContentType(qint64 contentType, qint64 entityType);
  // A comment record to reply to this notice's comment.
  std::shared_ptr<ZQComment> commentModel() const;
};

}  // namespace zq
