#pragma once
// The comment calls of a reader book (entity type 10): one page of its comments, a new
// comment or a reply, deleting and reporting a comment; each with its reply parser.
#include <QList>

#include "models/ZQEntityType.h"
#include "reader/book/ZQRBookComment.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

// One page of a book's comments: "opType" "H" (hot) for operation type 0, else "T".
class ZQRBookCommentListApi : public ZQRRequest {
 public:
  qint64 bookId = 0;
  qint64 opertaionType = 0;
  qint64 referId = 0;
  qint64 pageSize = 20;
  qint64 entityType = EntityTypeReaderBook;
  // Both are set from bookId and opertaionType when the arguments are built.
  mutable QString opType;
  mutable qint64 entityId = 0;

  QString roughUrl() const override { return QStringLiteral("/zzharu/interactclient/GetBookComment.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

class ZQRBookCommentListParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;

  quint64 status = 0;  // 2 after a session that ended elsewhere, 4 without a request
  // None for a reply without comments.
  std::optional<QList<ZQRBookCommentPtr>> comments;
};

// A new comment, or a reply to `fatherId` when isReply (a reply sends "checkType" 0).
class ZQRAddBookCommentApi : public ZQRRequest {
 public:
  qint64 bookId = 0;
  QString commentContent;
  qint64 commentStar = 0;
  QString nickName;
  bool isReply = false;
  qint64 fatherId = 0;
  qint64 checkType = 0;  // 2: the book is in the reading history, 1: it is not

  QString roughUrl() const override { return QStringLiteral("/zzharu/interactclient/AddComment.action"); }
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> roughArgument() const override;
};

// Reads the new comment's id and the points it earned. A refused comment fails with its
// comment error (statuses 1, 20, 999, 8888) or the reader error of the reply's status and
// "msg". It also reads the body of a failed request.
class ZQRAddBookCommentParser : public ZQRBaseParser {
 public:
  ZQRAddBookCommentParser() { setNeedErrorParser(true); }
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  bool parseBusinessStatus(qint64 status) override;

  quint64 status = 0;  // 8889 after a session that ended elsewhere, 8891 without a request
  qint64 commentId = 0;
  qint64 point = 0;
};

class ZQRDeleteBookCommentApi : public ZQRRequest {
 public:
  qint64 commentId = 0;
  QString roughUrl() const override { return QStringLiteral("/zzharu/interactclient/DelComment.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

class ZQRInformBookCommentApi : public ZQRRequest {
 public:
  qint64 commentId = 0;
  QString roughUrl() const override { return QStringLiteral("/zzharu/interactclient/AddReport.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

// The delete and report replies: `status` is the reply's status, or the parser's own code
// when the session ended elsewhere (errMessage: the reply body) or no JSON came back.
class ZQRCommentActionParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;

  quint64 status = 0;
  QString errMessage;

 protected:
  ZQRCommentActionParser(quint64 sessionEndedStatus, quint64 noDataStatus)
      : m_sessionEndedStatus(sessionEndedStatus), m_noDataStatus(noDataStatus) {}

 private:
  quint64 m_sessionEndedStatus;
  quint64 m_noDataStatus;
};

class ZQRDeleteBookCommentParser : public ZQRCommentActionParser {
 public:
  ZQRDeleteBookCommentParser() : ZQRCommentActionParser(3, 5) { setNeedErrorParser(true); }
};

class ZQRInformBookCommentParser : public ZQRCommentActionParser {
 public:
  ZQRInformBookCommentParser() : ZQRCommentActionParser(8, 10) {}
};

}  // namespace zq
