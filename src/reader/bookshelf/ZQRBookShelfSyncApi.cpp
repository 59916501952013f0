/*
 * Turns pending shelf changes into one upload text and reads a status back from the reply. The
 * request calls listText to build its argument; the parser checks the HTTP code before the reply
 * body, so an ended session wins over whatever the body says. Both paths end in setStatus, which
 * also locks the status against a later setError, and errorMessage maps the result to text.
 */
#include "reader/bookshelf/ZQRBookShelfSyncApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "base/NSDate.h"
#include "models/ZQServerCode.h"

namespace zq {

QString ZQRBookShelfSyncApi::listText() const {
  QJsonArray items;
  const auto append = [&](const QList<ZQRShelfBookInfoPtr>& books, int opType) {
    for (const auto& book : books) {
      // Null entries are skipped, so the array can be shorter than the two lists together; with
      // both empty the text is {"list":[]}.
      if (!book) continue;
      QJsonObject item;
      item.insert(QStringLiteral("srcType"), srcType);
      item.insert(QStringLiteral("srcEntityId"), book->bookIdValue());
      item.insert(QStringLiteral("createTime"), book->updateTime.isEmpty() ? stringForNowDate() : book->updateTime);
      item.insert(QStringLiteral("opType"), opType);
      item.insert(QStringLiteral("folderId"), folerId);
      items.append(item);
    }
  };
  append(addBooks, 0);
  append(deleteBooks, 1);
  return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("list"), items}}).toJson(QJsonDocument::Compact));
}

std::optional<QVariantMap> ZQRBookShelfSyncApi::roughArgument() const {
  // The value is JSON text, not a nested map, and that text has its own "list" key inside.
  return QVariantMap{{QStringLiteral("list"), listText()}};
}

void ZQRShelfStatusParser::setError(const std::optional<ZQRError>& error) {
  ZQRBaseParser::setError(error);
  // Without an error the status stays as it is.
  if (m_statusRead || !error) return;
  m_status = isSessionEndedCode(error->code) ? ZQRShelfSyncSignedElsewhere : ZQRShelfSyncNoReply;
}

bool ZQRShelfStatusParser::signedElsewhere(const ZQRRequest& api) {
  const int http = api.responseStatusCode();
  if (!isSessionEndedCode(http)) return false;
  setStatus(ZQRShelfSyncSignedElsewhere);
  return true;
}

bool ZQRBookShelfSyncParser::parseWithAPI(const ZQRRequest& api) {
  if (signedElsewhere(api)) return false;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRBookShelfSyncParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonValue status = reply.toObject().value(QLatin1String("status"));
  // A reply that is not an object becomes an empty one here, so its status is undefined and ends
  // as 100.
  const std::optional<qint64> value = status.isUndefined() ? std::nullopt : replyInteger(status);
  if (!value) {
    setStatus(ZQRShelfSyncNoReply);
    return false;
  }
  // A negative status has no meaning: it reads as no usable reply.
  setStatus(*value < 0 ? quint64(ZQRShelfSyncNoReply) : quint64(*value));
  // True means a status was read, not that the upload succeeded: a reply with status 3 also
  // returns true, so callers must look at status().
  return true;
}

QString ZQRBookShelfSyncParser::errorMessage() const {
  switch (status()) {
    case 0: return QStringLiteral("同步成功！");
    case 1: return QStringLiteral("服务器错误！");
    case 2: return QStringLiteral("用户数据错误！");
    case 3: return QStringLiteral("书架不能收藏超过100本！");
    case 4: return QStringLiteral("用户未注册！");
    case 5: return QStringLiteral("书架不存在！");
    case 6: return QStringLiteral("书架不能收藏超过100本！");
    case 101: return kZQRSessionEndedTip;
    default: return QStringLiteral("更新失败,请稍候重试！");
  }
}

}  // namespace zq
