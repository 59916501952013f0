/*
 * Builds a book's catalogue from the chapter-list reply. The parser accepts or refuses the list as
 * a whole: entries are checked one by one into a local list, then sorted and renumbered, and only
 * then published in m_chapters and datas. A failed parse therefore leaves m_chapters empty.
 */
#include "reader/text/ZQRChapterListApi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

#include "reader/framework/network/ZQRApiError.h"
#include "reader/text/ZQRChapterStore.h"

namespace zq {

std::optional<QVariantMap> ZQRChapterListApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("bookId"), m_bookId},
                     {QStringLiteral("referId"), m_referId},
                     {QStringLiteral("operation"), m_operation},
                     {QStringLiteral("size"), m_size}};
}

bool ZQRChapterListParser::parseWithAPI(const ZQRRequest& api) {
  const auto* list = dynamic_cast<const ZQRChapterListApi*>(&api);
  // Unlike the detail parser, a request of another type is a failure here.
  if (!list) return false;
  // A book id given beforehand wins over the request's.
  if (m_bookId == 0) m_bookId = list->bookId();
  return parseWithJSONObject(replyOf(api));
}

bool ZQRChapterListParser::parseWithJSONObject(const QJsonValue& reply) {
  m_chapters.clear();
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonValue list = reply.toObject().value(QStringLiteral("list"));
  if (!list.isArray() || list.toArray().isEmpty()) {
    setError(ZQRApiError::errorDataListEmpty());
    return false;
  }
  const QJsonArray entries = list.toArray();
  // The count is checked before a chapter object is made for any entry.
  if (entries.size() > kMaxChapters) {
    setError(ZQRApiError::errorSystemException());
    return false;
  }
  ZQList<ZQRChapter> chapters;
  QSet<qint64> ids;
  QSet<qint64> sections;
  for (const QJsonValue& v : entries) {
    const QJsonObject o = v.toObject();
    auto c = std::make_shared<ZQRChapter>();
    ZQRChapterStore::setPropertyValueFromDict(*c, o);
    c->bookId = m_bookId;
    // A missing section would otherwise look like section 0, which is accepted when the key is
    // present; hence the test on the key and not on the value.
    if (!v.isObject() || c->chapterId <= 0 || !o.contains(QLatin1String("section")) || ids.contains(c->chapterId) ||
        sections.contains(c->serverSection)) {
      setError(ZQRApiError::errorSystemException());
      return false;
    }
    ids.insert(c->chapterId);
    sections.insert(c->serverSection);
    chapters.append(c);
  }
  std::stable_sort(chapters.begin(), chapters.end(),
                   [](const auto& a, const auto& b) { return a->serverSection < b->serverSection; });
  QVariantList datas;
  for (qsizetype i = 0; i < chapters.size(); ++i) {
    // Replaces the server's number that setPropertyValueFromDict put into section. Server sections
    // 10, 30 and 20 are sorted to 10, 20, 30 and get sections 1, 2, 3, while serverSection keeps
    // the original.
    chapters[i]->section = i + 1;
    datas.append(QVariant::fromValue(chapters[i]));
  }
  m_chapters = chapters;
  setDatas(datas);
  return true;
}

}  // namespace zq
