#pragma once
// The reader's book search: one page of 20 found books for a keyword, and its parser.
#include <QList>
#include <QString>
#include <optional>

#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/store/ZQRSearchResultBook.h"

namespace zq {

inline constexpr int kZQRReaderSearchPageSize = 20;

class ZQRReaderSearchApi : public ZQRRequest {
 public:
  QString keyWords;  // sent as typed, not trimmed
  qint64 page = 1;   // counted from 1

  QString roughUrl() const override { return QStringLiteral("/zzharu/search/readBook.action"); }
  // "keyWord", "p" and "s" = 20.
  std::optional<QVariantMap> roughArgument() const override;
};

// searchStatus: the reply's "status"; 2 for a reply without a readable one. A non-zero status leaves the error of that status with the reply's "msg"
// ("搜索异常，请稍后重试" without one), so the screen can tell a failed search from an
// empty one.
class ZQRReaderSearchParser : public ZQRBaseParser {
 public:
  ZQRReaderSearchParser() { setNeedErrorParser(true); }
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;

  quint64 searchStatus() const { return m_searchStatus; }
  // The page's books in reply order; none when the page has none.
  const std::optional<QList<ZQRSearchResultBookPtr>>& books() const { return m_books; }

 private:
  quint64 m_searchStatus = 0;
  std::optional<QList<ZQRSearchResultBookPtr>> m_books;
};

inline const QString kZQRReaderSearchFailedText = QStringLiteral("搜索异常，请稍后重试");

}  // namespace zq
