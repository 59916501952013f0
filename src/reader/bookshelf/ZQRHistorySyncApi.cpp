/*
 * Turns reading-history records into the JSON text of an upload, and reduces the reply to one
 * status number. The parser stores 101 when the HTTP code means an ended session and 100 when the
 * reply has no usable status; otherwise it stores the service's own number.
 */
#include "reader/bookshelf/ZQRHistorySyncApi.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "models/ZQServerCode.h"

namespace zq {

// Null entries are dropped and the rest keep their order, so the caller must pass the newest
// first.
QJsonArray ZQRHistorySyncApi::listWithBookHistotyInfos(const QList<ZQRBookHistoryInfo::Ptr>& infos) {
  QJsonArray items;
  for (const auto& info : infos) {
    if (!info) continue;
    // The keys of the audio side's recent-listen records: the chapter number, the page
    // and the chapter id travel as the chapter index, the seconds and the chapter id.
    items.append(QJsonObject{
        {QStringLiteral("entityType"), 10},
        {QStringLiteral("bookId"), info->bookId},
        {QStringLiteral("listpos"), info->chapterSection},
        {QStringLiteral("pagenum"), info->characterOffset},
        {QStringLiteral("sonId"), info->chapterId},
        {QStringLiteral("createTime"), info->createTime},
        {QStringLiteral("playSeconds"), info->chapterPageOffset},
        {QStringLiteral("playpos"), 0},
    });
  }
  return items;
}

// With no history the text is still a valid document, {"list":[]}.
std::optional<QVariantMap> ZQRHistorySyncApi::roughArgument() const {
  const QJsonObject body{{QStringLiteral("list"), listWithBookHistotyInfos(historyInfos)}};
  return QVariantMap{{QStringLiteral("list"), QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))}};
}

bool ZQRHistorySyncParser::parseWithAPI(const ZQRRequest& api) {
  const int http = api.responseStatusCode();
  if (isSessionEndedCode(http)) {
    m_syncStatus = 101;
    return false;
  }
  return parseWithJSONObject(replyOf(api));
}

// True means only that a status was read, not that it was 0, so callers must look at syncStatus()
// as well. A reply that is not an object yields an empty one here and ends as 100.
bool ZQRHistorySyncParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue status = reply.toObject().value(QLatin1String("status"));
  const std::optional<qint64> value = status.isUndefined() ? std::nullopt : replyInteger(status);
  if (!value) {
    m_syncStatus = 100;
    return false;
  }
  m_syncStatus = quint64(std::max<qint64>(0, *value));
  return true;
}

}  // namespace zq
