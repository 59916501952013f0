#pragma once
// One page of the books of a reader category, a channel, a book list or an author, and its
// parser: the page's books and the ids of the whole list. The common page helper fills
// in the page and, past the first page, the ids.
#include <QList>
#include <QMetaType>
#include <memory>

#include "reader/book/ZQRBookOfCategory.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRCommonPageHelper.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRCategoryBookListApi : public ZQRRequest, public ZQRPagingDataApiProtocol {
 public:
  qint64 tId = 0;        // category, author or book-list id; -1 for a channel
  quint64 listType = 0;  // 0 and 1 both go as "pt" 0
  quint64 state = 0;     // 0 all, 1 serialising, 2 finished
  quint64 sort = 1;      // 1 hot, 2 newest

  QString roughUrl() const override { return QStringLiteral("/zzharu/read/bookList.action"); }
  // "tId", "pt", "ids" ("" without ids), "p", "s", "cs" and "sort".
  std::optional<QVariantMap> roughArgument() const override;
};

class ZQRCategoryBookListParser : public ZQRBaseParser, public ZQRPagingDataParserProtocol {
 public:
  // A non-zero status leaves its error (status 2 always "资源不存在或已下线", no "msg"
  // "获取数据失败") and refuses;
  // status 0 reads the reply when the request is a category book list.
  bool parseWithAPI(const ZQRRequest& api) override;
  // Also a cached reply: the "idList" into ids, and the page's books when "list" has any
  // (an empty or missing list leaves the books as they were). False without an object.
  bool parseWithJSONObject(const QJsonValue& reply) override;

  const QList<std::shared_ptr<ZQRBookOfCategory>>& books() const { return m_books; }

 private:
  QList<std::shared_ptr<ZQRBookOfCategory>> m_books;
};

inline const QString kZQRResourceGoneText = QStringLiteral("资源不存在或已下线");
// A refusal without a "msg".
inline const QString kZQRBookListNoText = QStringLiteral("获取数据失败");

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRCategoryBookListApi>)
