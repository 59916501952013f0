#pragma once
// A reader book's catalogue: the chapter-list request "/zzharu/read/bookResources.action"
// and its parser. Refer id 0, operation 0 and size 100000 ask for the whole catalogue.
#include "models/ZQBaseModel.h"
#include "models/ZQRChapter.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRChapterListApi : public ZQRRequest {
 public:
  ZQRChapterListApi(qint64 bookId, qint64 referId = 0, qint64 operation = 0, qint64 size = 100000)
      : m_bookId(bookId), m_referId(referId), m_operation(operation), m_size(size) {}
  static std::shared_ptr<ZQRChapterListApi> initWithBookId(qint64 bookId, qint64 referId = 0, qint64 operation = 0,
                                                           qint64 size = 100000) {
    return std::make_shared<ZQRChapterListApi>(bookId, referId, operation, size);
  }

  QString actionName() const override { return QStringLiteral("bookResources.action"); }
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/") + actionName(); }
  std::optional<QVariantMap> roughArgument() const override;
  qint64 bookId() const { return m_bookId; }

 private:
  qint64 m_bookId;
  qint64 m_referId;
  qint64 m_operation;
  qint64 m_size;
};

// `datas` holds one ZQRChapter (as std::shared_ptr<ZQRChapter>) per entry of "list", each
// numbered with its position in server-section order (`section`, from 1). Entries that are
// not objects, have no id or section, or repeat an id or a section refuse the whole list.
class ZQRChapterListParser : public ZQRBaseParser {
 public:
  // The book the chapters belong to (the reply does not name it).
  explicit ZQRChapterListParser(qint64 bookId = 0) : m_bookId(bookId) {}
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  const ZQList<ZQRChapter>& chapters() const { return m_chapters; }
  void setBookId(qint64 bookId) { m_bookId = bookId; }

  // The most entries one catalogue may have.
  static constexpr qsizetype kMaxChapters = 20000;

 private:
  qint64 m_bookId;
  ZQList<ZQRChapter> m_chapters;
};

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRChapter>)
